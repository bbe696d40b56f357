import QtQuick
import QtTest
import Veltan.Ui

// The client's own file chooser, as a keyboard user drives it: it opens in the folder of the last
// choice, two files are taken with Down, Shift+Down and Enter; Escape gives no choice; a filter is
// chosen in its selector; and a chooser that cannot be shown at all ends in a notification, not a
// crash.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: chooserComponent
        FileChooser {
            title: "Добавить файлы"
            multiple: true
            nameFilters: ["Файлы (*.txt *.pdf)"]
        }
    }

    SignalSpy {
        id: accepted
        signalName: "accepted"
    }
    SignalSpy {
        id: rejected
        signalName: "rejected"
    }

    TestCase {
        name: "FileChooser"
        when: windowShown

        function openChooser() {
            const folder = frame.chooserFolder()
            const chooser = createTemporaryObject(chooserComponent, root)
            accepted.clear()
            rejected.clear()
            accepted.target = chooser
            rejected.target = chooser
            chooser.open()
            const own = findChild(chooser, "ownChooser")
            tryVerify(() => own.item && own.item.opened)
            compare(own.item.contentItem.children.length > 0, true)
            const list = findChild(own.item.contentItem, "entries")
            tryVerify(() => list.activeFocus)
            compare(findChild(own.item.contentItem, "folderPath").text, folder)
            return [chooser, own.item, list]
        }

        function test_two_files_with_the_keyboard() {
            const [chooser, dialog, list] = openChooser()
            // Rows: Архив, два.txt, один.txt, три.pdf.
            compare(list.count, 4)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            compare(findChild(dialog.contentItem, "choiceText").text, "Выбрано: 2")
            keyClick(Qt.Key_Return)
            tryCompare(accepted, "count", 1)
            compare(chooser.selectedFiles.length, 2)
            verify(String(chooser.selectedFiles[0]).endsWith("/два.txt"))
            verify(String(chooser.selectedFiles[1]).endsWith("/один.txt"))
            verify(!chooser.busy)
        }

        function test_ctrl_space_adds_and_escape_gives_nothing() {
            let [chooser, dialog, list] = openChooser()
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Up, Qt.ControlModifier)
            keyClick(Qt.Key_Space, Qt.ControlModifier)
            compare(findChild(dialog.contentItem, "choiceText").text, "Выбрано: 2")
            keyClick(Qt.Key_Escape)
            tryCompare(rejected, "count", 1)
            compare(accepted.count, 0)
            verify(!chooser.busy)

            // It can be opened again at once.
            chooser.open()
            const own = findChild(chooser, "ownChooser")
            tryVerify(() => own.item && own.item.opened)
            own.item.close()
            tryCompare(rejected, "count", 2)
        }

        // A filter is chosen in its selector by its place: "Все файлы" comes after the caller's.
        function test_a_filter_is_chosen_in_its_selector() {
            const [chooser, dialog, list] = openChooser()
            const filters = findChild(dialog.contentItem, "filters")
            verify(filters.visible)
            compare(filters.selectedLabel, "Файлы")
            filters.toggle()
            tryVerify(() => filters.open)
            const all = findChild(root.Window.contentItem, "option-1")
            verify(all)
            waitForRendering(all)
            mouseClick(all)
            tryCompare(filters, "selectedLabel", "Все файлы")
            dialog.close()
            tryCompare(rejected, "count", 1)
        }

        function test_a_chooser_that_cannot_be_shown_is_a_notification() {
            const chooser = createTemporaryObject(chooserComponent, root)
            rejected.clear()
            rejected.target = chooser
            chooser.ownChooser = "qrc:/no/such/Chooser.qml"
            ignoreWarning(new RegExp(".*Chooser.qml.*"))
            chooser.open()
            tryCompare(rejected, "count", 1)
            verify(frame.notified().indexOf("error: Не удалось открыть окно выбора файлов") >= 0)
            verify(!chooser.busy)
        }
    }
}
