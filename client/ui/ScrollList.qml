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

    property int stepPx: 40
    property int wheelNotchPx: 100

    // Rows inserted above the ones in sight move the origin, not the rows in sight.
    function scrollBy(delta) {
        const bottom = Math.max(originY, originY + contentHeight - height)
        contentY = Math.max(originY, Math.min(bottom, contentY + delta))
    }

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
        onWheel: event => {
            root.scrollBy(event.pixelDelta.y !== 0 ? -event.pixelDelta.y
                                                   : -event.angleDelta.y / 120 * root.wheelNotchPx)
        }
    }

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Up: scrollBy(-stepPx); break
        case Qt.Key_Down: scrollBy(stepPx); break
        case Qt.Key_PageUp: scrollBy(-height * 0.875); break
        case Qt.Key_PageDown: scrollBy(height * 0.875); break
        case Qt.Key_Home: contentY = originY; break
        // The content height is an estimate until the last rows are laid out: once they are,
        // the end is found again.
        case Qt.Key_End: positionViewAtEnd(); Qt.callLater(positionViewAtEnd); break
        default: event.accepted = false; return
        }
        event.accepted = true
    }
}
