import QtQuick
import Veltan.Ui

// A scrolling grid of equal cells that builds only the cells in sight: `columns` across, `gap`
// between them, each cell `cellContentHeight` high. Wheel, keys and the thin bar scroll it, as
// ScrollList.
GridView {
    id: root

    property int columns: 2
    property int gap: 10
    property int cellContentHeight: 40

    cellWidth: (width + gap) / columns
    cellHeight: cellContentHeight + gap
    rightMargin: -gap
    clip: true
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    currentIndex: -1
    reuseItems: true
    activeFocusOnTab: true
    Accessible.role: Accessible.List

    // Inside the clip: beside the grid it would be laid out by the layout the grid sits in.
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
