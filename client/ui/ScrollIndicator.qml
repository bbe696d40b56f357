import QtQuick
import Veltan.Ui

// The thin scroll bar laid over the right edge of a scrolling view. It shows only while the view
// scrolls or the pointer is over it, so the views keep their bar-less look at rest, and only when
// there is more content than fits. Its thumb can be dragged, and a press on its track jumps
// there: a list of ten thousand rows is crossed in one move.
// Inputs: flickable (the view; the bar places itself over it), hovered (the pointer is over the
// view — the view's own HoverHandler, which sees the pointer over its rows too).
//
//   ScrollList { id: list; HoverHandler { id: hover }
//                ScrollIndicator { flickable: list; hovered: hover.hovered } }
Item {
    id: root

    property Flickable flickable
    property bool hovered: false
    readonly property real viewHeight: flickable ? flickable.height : 0
    readonly property real contentSize: flickable ? flickable.contentHeight : 0
    readonly property real range: Math.max(0, contentSize - viewHeight)
    readonly property bool needed: range > 1
    readonly property bool dragging: thumbDrag.pressed
    readonly property bool shown: needed && (hovered || dragging || recentlyScrolled.running)
    readonly property real thumbLength: needed ? Math.max(24, height * viewHeight / contentSize)
                                               : height
    readonly property real position: needed && flickable
                                     ? Math.max(0, Math.min(1, (flickable.contentY
                                                                - flickable.originY) / range))
                                     : 0

    // Scrolls the view so that the thumb's top lies at `y` of the track.
    function scrollToThumb(y) {
        const free = height - thumbLength
        const fraction = free > 0 ? Math.max(0, Math.min(1, y / free)) : 0
        // A list's content height is an estimate until its last rows are laid out: at the ends
        // the view itself finds the exact place.
        if (fraction >= 1 && flickable.positionViewAtEnd) {
            flickable.positionViewAtEnd()
            Qt.callLater(flickable.positionViewAtEnd)
        }
        else if (fraction <= 0 && flickable.positionViewAtBeginning)
            flickable.positionViewAtBeginning()
        else
            flickable.contentY = flickable.originY + fraction * range
    }

    parent: flickable
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.margins: 2
    width: 10
    z: 90
    visible: shown || opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }

    // The view scrolls by setting contentY (wheel, keys), never by flicking: any change of it
    // counts as scrolling for a moment.
    Connections {
        target: root.flickable
        function onContentYChanged() {
            if (root.needed)
                recentlyScrolled.restart()
        }
    }
    Timer {
        id: recentlyScrolled
        interval: 900
    }

    Rectangle {
        objectName: "scrollThumb"
        anchors.right: parent.right
        y: root.position * (root.height - root.thumbLength)
        width: root.dragging || thumbDrag.containsMouse ? 6 : 4
        height: root.thumbLength
        radius: width / 2
        color: Theme.textSecondary
        opacity: root.dragging || thumbDrag.containsMouse ? 0.9 : 0.6
    }

    // Hidden, it neither takes presses nor hides the view's right edge from the pointer.
    MouseArea {
        id: thumbDrag
        objectName: "scrollTrack"
        anchors.fill: parent
        enabled: root.shown
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.ArrowCursor
        property real grabOffset: 0

        onPressed: mouse => {
            const thumbTop = root.position * (root.height - root.thumbLength)
            const onThumb = mouse.y >= thumbTop && mouse.y <= thumbTop + root.thumbLength
            grabOffset = onThumb ? mouse.y - thumbTop : root.thumbLength / 2
            root.scrollToThumb(mouse.y - grabOffset)
        }
        onPositionChanged: mouse => {
            if (pressed)
                root.scrollToThumb(mouse.y - grabOffset)
        }
    }
}
