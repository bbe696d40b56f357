import QtQuick
import Veltan.Ui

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
    // Set while the pointer is over the cards (bindable, so a picture can show it expanded).
    property bool expanded: hoverZone.hovered
    // Expanded position of each card by notification id; a card not measured yet keeps its
    // collapsed place.
    property var expandedY: ({})
    // The area the cards take at rest, collapsed and expanded. Hovering is judged against it
    // rather than against the moving cards, so the stack does not flicker open and shut while
    // cards glide away from under a still pointer.
    property real collapsedHeight: 0
    property real expandedHeight: 0

    function measure() {
        const positions = {}
        let y = 0
        let collapsedBottom = 0
        for (let row = cards.count - 1; row >= 0; --row) {
            const card = cards.itemAt(row)
            if (!card)
                return
            positions[card.notificationId] = y
            y += card.height + gap
            const shrink = 1 - row * collapsedShrink
            collapsedBottom = Math.max(collapsedBottom,
                                       row * collapsedStep + card.height * (1 + shrink) / 2)
        }
        expandedY = positions
        expandedHeight = Math.max(0, y - gap)
        collapsedHeight = collapsedBottom
    }

    Item {
        id: column
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: root.edgeMargin
        anchors.rightMargin: root.edgeMargin
        width: 355
        // The cards' area at rest; the cards inside may watch hover too, so the stack's own
        // watcher sits on their common parent.
        height: root.expanded ? root.expandedHeight : root.collapsedHeight

        HoverHandler {
            id: hoverZone
        }

        Repeater {
            id: cards
            objectName: "cards"
            model: Notifications
            onCountChanged: Qt.callLater(root.measure)
            // A removed card is replaced by a copy that glides out, while the list moves on.
            onItemRemoved: (row, card) => leaving.createObject(column, {
                type: card.type, message: card.message, y: card.y, scale: card.scale, z: card.z,
                rise: card.rise, opacity: card.opacity
            })

            delegate: NotificationCard {
                id: card

                required property int index
                required property int notificationId
                required type
                required message
                required hasAction
                property alias rise: lift.y

                z: 100 - index
                y: root.expanded && root.expandedY[notificationId] !== undefined
                   ? root.expandedY[notificationId] : index * root.collapsedStep
                scale: root.expanded ? 1 : 1 - index * root.collapsedShrink
                transform: Translate { id: lift }
                onTextClicked: Notifications.activate(notificationId)
                onHeightChanged: Qt.callLater(root.measure)

                Behavior on y {
                    NumberAnimation { duration: Theme.transitionMs; easing.type: Easing.OutCubic }
                }
                Behavior on scale {
                    NumberAnimation { duration: Theme.transitionMs; easing.type: Easing.OutCubic }
                }

                // Comes in from 20 px above, fading in.
                ParallelAnimation {
                    running: true
                    NumberAnimation {
                        target: card; property: "opacity"; from: 0; to: 1
                        duration: Theme.transitionMs; easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        target: lift; property: "y"; from: -20; to: 0
                        duration: Theme.transitionMs; easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }

    Component {
        id: leaving

        NotificationCard {
            id: ghost

            property alias rise: ghostLift.y

            enabled: false
            transform: Translate { id: ghostLift }

            SequentialAnimation {
                running: true
                ParallelAnimation {
                    NumberAnimation {
                        target: ghost; property: "opacity"; to: 0
                        duration: Theme.transitionMs; easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        target: ghostLift; property: "y"; to: -20
                        duration: Theme.transitionMs; easing.type: Easing.OutCubic
                    }
                }
                ScriptAction { script: ghost.destroy() }
            }
        }
    }
}
