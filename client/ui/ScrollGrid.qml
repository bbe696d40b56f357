import QtQuick
import Veltan.Ui

// A scrolling grid of equal cells that builds only the cells in sight: `columns` across, `gap`
// between them, each cell `cellContentHeight` high. Wheel, keys and the thin bar scroll it, as
// ScrollList.
//
// The view is the cells' box, the last column's gap lying beyond its right edge, where the clip
// hides it. A grid that wants its bar and the pointer's reach in that gap sits in `cellsBox`, an
// item of the cells' width, and reaches one gap past it.
//
//   Item { id: box; ScrollGrid { cellsBox: box; width: box.width + gap; height: box.height } }
GridView {
    id: root

    property int columns: 2
    property int gap: 10
    property int cellContentHeight: 40
    property Item cellsBox: null

    cellWidth: ((cellsBox ? cellsBox.width : width) + gap) / columns
    cellHeight: cellContentHeight + gap
    // The columns are counted over the width less this margin, and only when the width or the
    // cell width changes: a margin that followed the width could be counted before it settled.
    rightMargin: cellsBox ? 0 : -gap
    clip: true
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    currentIndex: -1
    reuseItems: true
    activeFocusOnTab: true
    Accessible.role: Accessible.List

    // Round the cells' box, outside it as round any control, when the view sits in one. Else
    // inside the clip: beside the grid it would be laid out by the layout the grid sits in.
    // (Not `cellsBox ?? root`: under Qt 6.4 that leaves the ring without a parent for no box.)
    FocusRing {
        parent: root.cellsBox ? root.cellsBox : root
        anchors.margins: root.cellsBox ? -3 : 1
        shown: root.activeFocus
    }
    HoverHandler {
        id: hover
    }
    ScrollIndicator {
        objectName: "scrollIndicator"
        flickable: root
        hovered: hover.hovered
    }
    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => ViewScrolling.wheel(root, event.pixelDelta, event.angleDelta)
    }
    Keys.onPressed: event => event.accepted = ViewScrolling.key(root, event.key)
}
