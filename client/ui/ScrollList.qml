import QtQuick
import Veltan.Ui

// A list of any length: it creates delegates only for the rows in sight (and a little around
// them), reusing them as it scrolls. It scrolls as ScrollArea does: wheel and touchpad, and while
// it has the focus the arrow, Page Up / Page Down, Home and End keys; the content is not dragged,
// but the thin bar that shows while it scrolls or is hovered is (ScrollIndicator).
// It joins the Tab chain and shows the focus ring there; give it an `Accessible.name`.
//
//   ScrollList { anchors.fill: parent; spacing: 10; model: people; delegate: PersonRow {} }
ListView {
    id: root

    clip: true
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    currentIndex: -1
    reuseItems: true
    activeFocusOnTab: true
    Accessible.role: Accessible.List

    FocusRing {
        // Beside the list rather than in it, so its clip does not cut the ring off.
        parent: root.parent
        anchors.fill: root
        shown: root.activeFocus
    }

    HoverHandler {
        id: hover
    }
    ScrollIndicator {
        flickable: root
        hovered: hover.hovered
    }

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => ViewScrolling.wheel(root, event.pixelDelta, event.angleDelta)
    }
    Keys.onPressed: event => event.accepted = ViewScrolling.key(root, event.key)
}
