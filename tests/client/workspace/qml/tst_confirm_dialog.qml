import QtQuick
import QtTest
import Veltan.Ui
import Veltan.Workspace

// The confirmation dialog never closes by itself: not on a click on its layer, not on a key.
// Each click on a button runs its action once, and the screen decides when it goes.
// TestCase itself is invisible, so what the tests click lives in this item.
Item {
    id: root
    width: 800
    height: 600

    TestCase {
        id: test
        name: "ConfirmDialog"
        when: windowShown

        Component {
            id: screenComponent

            Item {
                id: screen

                property alias dialog: dialog
                property int confirmations: 0
                property int cancellations: 0
                property int pressesBelow: 0

                width: 800
                height: 600

                MouseArea {
                    anchors.fill: parent
                    onPressed: screen.pressesBelow += 1
                }
                LoadingOverlay {}
                ConfirmDialog {
                    id: dialog
                    title: "Подтвердите удаление"
                    iconName: "trash"
                    description: "Вы уверены что хотите удалить этот файл?"
                    confirmText: "Удалить"
                    cancelText: "Отменить"
                    onConfirmed: screen.confirmations += 1
                    onCancelled: screen.cancellations += 1
                }
            }
        }

        function openDialog() {
            const screen = createTemporaryObject(screenComponent, root)
            screen.dialog.shown = true
            tryVerify(() => screen.dialog.opened)
            return screen
        }

        function buttonWithText(item, text) {
            if (item.text === text && item.clicked !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = buttonWithText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_layer_and_keys_leave_it_open() {
            const screen = openDialog()
            mouseClick(root, 20, 20)
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Return)
            wait(0)
            verify(screen.dialog.visible)
            compare(screen.confirmations, 0)
            compare(screen.cancellations, 0)
            compare(screen.pressesBelow, 0)
        }

        function test_each_click_runs_its_action_once() {
            const screen = openDialog()
            const content = screen.dialog.contentItem
            const confirm = buttonWithText(content, "Удалить")
            const cancel = buttonWithText(content, "Отменить")
            verify(confirm)
            verify(cancel)
            mouseClick(confirm)
            mouseClick(confirm)
            mouseClick(cancel)
            compare(screen.confirmations, 2)
            compare(screen.cancellations, 1)
            verify(screen.dialog.visible)

            screen.dialog.shown = false
            tryVerify(() => !screen.dialog.visible)
        }
    }
}
