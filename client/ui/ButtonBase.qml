import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// What every clickable thing of the client is built on: a real button, so it is in the Tab
// chain, shows the focus ring, runs on Space as well as Enter, and tells screen readers its
// name (the text unless `Accessible.name` is set). Give it `background` and `contentItem`, and
// `focusRadius` to round the ring like the control.
// Output: clicked() — by pointer, Space, Enter or Return; never while disabled.
T.AbstractButton {
    id: control

    property real focusRadius: 0

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text

    // Space comes from the template; Enter and Return are ours, as a desktop user expects.
    Keys.onReturnPressed: event => activateFromKey(event)
    Keys.onEnterPressed: event => activateFromKey(event)
    function activateFromKey(event) {
        if (enabled && !event.isAutoRepeat)
            clicked()
    }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    FocusRing {
        shown: control.visualFocus
        controlRadius: control.focusRadius
    }
}
