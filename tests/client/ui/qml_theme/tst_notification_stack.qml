import QtQuick
import QtTest
import Veltan.Ui

Item {
    id: scene
    width: 900
    height: 600

    property int actions: 0

    NotificationStack {
        id: stack
        anchors.fill: parent
    }

    TestCase {
        name: "NotificationStack"
        when: windowShown

        readonly property var cards: findChild(stack, "cards")

        function cardAt(row) {
            return cards.itemAt(row)
        }

        function cleanup() {
            mouseMove(scene, 10, scene.height - 10)
            testClock.advance(3000)
            tryCompare(cards, "count", 0)
        }

        function showThree() {
            Notifications.notify("success", "Первое, самое старое, длинное уведомление в две строки, чтобы карточка была выше", () => scene.actions += 1)
            Notifications.notify("info", "Второе", null)
            Notifications.success("Третье, новое")
            tryCompare(cards, "count", 3)
            tryCompare(cardAt(0), "opacity", 1)
        }

        function test_collapsedNewestInFrontOthersPeekSmaller() {
            showThree()
            for (let row = 0; row < 3; ++row) {
                tryCompare(cardAt(row), "y", 12 * row)
                tryCompare(cardAt(row), "scale", 1 - 0.05 * row)
                compare(cardAt(row).z, 100 - row)
            }
            const stackTopRight = cardAt(0).mapToItem(scene, cardAt(0).width, 0)
            compare(stackTopRight.x, scene.width - 25)
            compare(stackTopRight.y, 25)
        }

        function test_expandedOldestOnTopNewestAtTheBottom() {
            showThree()
            const oldest = cardAt(2), middle = cardAt(1), newest = cardAt(0)
            verify(oldest.height > 50, "the long message wraps")
            mouseMove(newest, 5, 5)
            tryCompare(oldest, "y", 0)
            tryCompare(middle, "y", oldest.height + 15)
            tryCompare(newest, "y", oldest.height + 15 + middle.height + 15)
            for (let row = 0; row < 3; ++row)
                tryCompare(cardAt(row), "scale", 1)

            mouseMove(scene, 10, scene.height - 10)
            tryCompare(newest, "y", 0)
            tryCompare(oldest, "y", 24)
        }

        function test_onlyTheTextRunsTheAction() {
            showThree()
            mouseMove(cardAt(0), 5, 5)
            const card = cardAt(2)
            tryCompare(card, "y", 0)
            mouseClick(card, 5, card.height / 2)
            mouseClick(card, card.width - 5, card.height - 5)
            compare(scene.actions, 0)
            const message = findChild(card, "message")
            mouseMove(message, 5, message.height / 2)
            verify(stack.expanded, "the text is part of the stack")
            mouseClick(message, 5, message.height / 2)
            compare(scene.actions, 1)
            verify(stack.expanded)
        }

        function test_anyTypeButSuccessLooksLikeAnError() {
            showThree()
            const info = findChild(cardAt(1), "icon")
            compare(info.name, "x-circle")
            verify(Qt.colorEqual(info.color, Theme.error))
            const success = findChild(cardAt(0), "icon")
            compare(success.name, "check-circle")
            verify(Qt.colorEqual(success.color, Theme.success))
        }
    }
}
