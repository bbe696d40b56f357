import QtQuick
import QtTest
import Veltan.Ui

// The program's window: its notification stack is made with the first card, so the first frame
// never waits for it, and a card raised before the window exists still shows at once.
TestCase {
    name: "WindowFrame"

    function makeWindow() {
        const component = Qt.createComponent("qrc:/qt/qml/Veltan/App/Main.qml")
        verify(component.status === Component.Ready, component.errorString())
        return createTemporaryObject(component, null)
    }

    function cards(window) {
        return findChild(window, "cards")
    }

    function test_theStackComesWithTheFirstCardOrAtOnceForCardsAlreadyRaised() {
        compare(Notifications.rowCount(), 0)
        const first = makeWindow()
        compare(cards(first), null)

        Notifications.success("Сохранено")
        tryVerify(() => cards(first) !== null)
        // One card for one notification, however the stack came to be.
        wait(50)
        compare(cards(first).count, 1)

        const second = makeWindow()
        verify(cards(second) !== null)
        compare(cards(second).count, 1)
    }
}
