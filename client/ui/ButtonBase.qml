import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// What every clickable thing of the client is built on: a real button, so it is in the Tab
// chain, shows the focus ring, runs on Space as well as Enter, and tells screen readers its
// name (the text unless `Accessible.name` is set). Give it `background` and `contentItem`, and
// `focusRadius` to round the ring like the control.
// Output: clicked() — by pointer, Space, Enter or Return, or the accessible "Press" action
// (voice control, switch access); never while disabled.
T.AbstractButton {
    id: control

    property real focusRadius: 0
    // False for a button inside a form field (the eye of a password): Enter then sends the form
    // through enterPressed(), and Space alone presses the button.
    property bool enterActivates: true

    signal enterPressed

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    // Qt's own press action of a template button reports success and does nothing.
    Accessible.onPressAction: {
        if (enabled)
            clicked()
    }

    // Space comes from the template; Enter and Return are ours, as a desktop user expects.
    Keys.onReturnPressed: event => activateFromKey(event)
    Keys.onEnterPressed: event => activateFromKey(event)
    function activateFromKey(event) {
        if (!enabled || event.isAutoRepeat)
            return
        if (enterActivates)
            clicked()
        else
            enterPressed()
    }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    FocusRing {
        shown: control.visualFocus
        controlRadius: control.focusRadius
    }
}
