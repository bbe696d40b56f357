import QtQuick
import Veltan.Ui

// A vertically scrolling area with no scroll bar at rest: the wheel and touchpad scroll it, and
// so do the arrow, Page Up / Page Down, Home and End keys while it or something inside has the
// focus; a thin bar shows while it scrolls or is hovered, and can be dragged (ScrollIndicator).
// Children go into the scrolled content; its height follows them unless contentHeight is set.
// The mouse does not drag the content, as in a desktop program. An area whose content takes no
// focus itself (a feed of plain rows) joins the Tab chain with `activeFocusOnTab: true` and an
// `Accessible.name`, so the keyboard can reach it to scroll.
//
//   ScrollArea {
//       anchors.fill: parent
//       Column { width: parent.width; spacing: 10; Repeater { … } }
//   }
Flickable {
    id: root

    clip: true
    interactive: false
    contentWidth: width
    contentHeight: contentItem.childrenRect.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: false
    Accessible.role: Accessible.Pane

    // Inside the clip, for an area that joins the Tab chain itself.
    FocusRing {
        parent: root
        anchors.margins: 1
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
