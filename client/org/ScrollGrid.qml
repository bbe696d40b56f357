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

    function scrollBy(delta) {
        const bottom = Math.max(originY, originY + contentHeight - height)
        contentY = Math.max(originY, Math.min(bottom, contentY + delta))
    }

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

    FocusRing {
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
        onWheel: event => root.scrollBy(event.pixelDelta.y !== 0 ? -event.pixelDelta.y
                                                                : -event.angleDelta.y / 120 * 100)
    }
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Up: scrollBy(-40); break
        case Qt.Key_Down: scrollBy(40); break
        case Qt.Key_PageUp: scrollBy(-height * 0.875); break
        case Qt.Key_PageDown: scrollBy(height * 0.875); break
        case Qt.Key_Home: contentY = originY; break
        case Qt.Key_End: positionViewAtEnd(); Qt.callLater(positionViewAtEnd); break
        default: event.accepted = false; return
        }
        event.accepted = true
    }
}
