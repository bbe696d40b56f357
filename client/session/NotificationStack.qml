import QtQuick
import Veltan.Session

// The notification cards in the window's top-right corner, over every page. Collapsed, the
// newest card is in front and two older ones peek out below it, smaller; while the pointer is
// over a card, all cards stand one under another, oldest at the top. The stack's own area lets
// the pointer through. Fill the window with it at z 50.
Item {
    id: root

    readonly property int edgeMargin: 25
    readonly property int gap: 15
    readonly property int collapsedStep: 12
    readonly property real collapsedShrink: 0.05
    // Ids of the cards under the pointer; any one expands the stack.
    property var hoveredIds: ({})
    readonly property bool expanded: Object.keys(hoveredIds).length > 0
    // Expanded position of each card by notification id; a card not measured yet keeps its
    // collapsed place.
    property var expandedY: ({})

    function setHovered(id, hovered) {
        const ids = Object.assign({}, hoveredIds)
        if (hovered)
            ids[id] = true
        else
            delete ids[id]
        hoveredIds = ids
    }

    function measure() {
        const positions = {}
        let y = 0
        for (let row = cards.count - 1; row >= 0; --row) {
            const slot = cards.itemAtIndex(row)
            if (!slot)
                return
            positions[slot.notificationId] = y
            y += slot.cardHeight + gap
        }
        expandedY = positions
    }

    ListView {
        id: cards

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: root.edgeMargin
        anchors.rightMargin: root.edgeMargin
        width: 355
        height: Math.max(0, parent.height - root.edgeMargin)
        interactive: false
        model: Notifications
        onCountChanged: Qt.callLater(root.measure)

        // Every slot is a zero-height anchor at the top; its card places itself.
        delegate: Item {
            id: slot

            required property int index
            required property int notificationId
            required property string type
            required property string message
            required property bool hasAction
            readonly property alias cardHeight: card.height
            property real restY: root.expanded && root.expandedY[notificationId] !== undefined
                                 ? root.expandedY[notificationId] : index * root.collapsedStep
            property real restScale: root.expanded ? 1 : 1 - index * root.collapsedShrink

            width: cards.width
            height: 0
            z: 100 - index
            onCardHeightChanged: Qt.callLater(root.measure)
            Component.onDestruction: root.setHovered(notificationId, false)

            NotificationCard {
                id: card

                y: slot.restY
                scale: slot.restScale
                type: slot.type
                message: slot.message
                hasAction: slot.hasAction
                transform: Translate { id: lift }
                onTextClicked: Notifications.activate(slot.notificationId)
                onHoveredChanged: root.setHovered(slot.notificationId, hovered)

                Behavior on y {
                    NumberAnimation { duration: Theme.transitionMs; easing.type: Easing.OutCubic }
                }
                Behavior on scale {
                    NumberAnimation { duration: Theme.transitionMs; easing.type: Easing.OutCubic }
                }
            }

            ListView.onAdd: arrive.start()
            ListView.onRemove: leave.start()

            ParallelAnimation {
                id: arrive
                NumberAnimation {
                    target: card; property: "opacity"; from: 0; to: 1
                    duration: Theme.transitionMs; easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: lift; property: "y"; from: -20; to: 0
                    duration: Theme.transitionMs; easing.type: Easing.OutCubic
                }
            }
            SequentialAnimation {
                id: leave
                PropertyAction { target: slot; property: "ListView.delayRemove"; value: true }
                ScriptAction {
                    // Keep the place and layer it had; it no longer counts as hovered.
                    script: {
                        slot.restY = slot.restY
                        slot.restScale = slot.restScale
                        slot.z = slot.z
                        card.enabled = false
                        root.setHovered(slot.notificationId, false)
                    }
                }
                ParallelAnimation {
                    NumberAnimation {
                        target: card; property: "opacity"; to: 0
                        duration: Theme.transitionMs; easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        target: lift; property: "y"; to: -20
                        duration: Theme.transitionMs; easing.type: Easing.OutCubic
                    }
                }
                PropertyAction { target: slot; property: "ListView.delayRemove"; value: false }
            }
        }
    }
}
