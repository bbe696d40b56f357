import QtQuick
import QtTest
import Veltan.Files
import Veltan.Ui

// The files screen as a user drives it, over a test portal with three files: the table and its
// totals, at most one open row menu, a download that leaves the menu open, and a deletion that
// waits for confirmation and fetches the list again.
Item {
    id: root
    width: 1200
    height: 800

    TestCase {
        id: test
        name: "FilesScreen"
        when: windowShown

        Component {
            id: screenComponent
            FilesScreen {
                width: 1200
                height: 800
            }
        }

        function openScreen() {
            frame.resetFiles()
            frame.signIn()
            const screen = createTemporaryObject(screenComponent, root)
            tryCompare(screen.library.rows, "count", 3)
            waitForRendering(screen)
            return screen
        }

        function rowItem(screen, index) {
            const table = findChild(screen, "table")
            return table.itemAtIndex(index)
        }

        function labelsOf(options) {
            const labels = []
            for (let row = 0; row < options.count; ++row)
                labels.push(options.data(options.index(row, 0), ChoiceModel.LabelRole))
            return labels
        }

        Component {
            id: rowDragComponent
            // What a row dragged out and brought back over the window carries.
            Item {
                width: 10
                height: 10
                Drag.keys: ["text/uri-list"]
                Drag.mimeData: ({ "text/uri-list": frame.localFile("a.pdf").toString() })
            }
        }

        function test_a_row_brought_back_over_the_window_is_not_uploaded() {
            const screen = openScreen()
            const drop = findChild(screen, "dropArea")
            const carried = createTemporaryObject(rowDragComponent, root, { x: 600, y: 400 })
            carried.Drag.active = true
            carried.x = 620
            carried.y = 420
            verify(!drop.containsDrag, "no invitation to upload")
            carried.Drag.drop()
            wait(50)
            compare(frame.sent("POST", "/files/upload"), 0)
        }

        function test_table_shows_rows_and_totals() {
            const screen = openScreen()
            compare(findChild(screen, "countTile").value, "3")
            compare(findChild(screen, "sizeTile").value, "1.0 MB")
            compare(rowItem(screen, 0).sizeText, "1.5 KB")
            compare(rowItem(screen, 0).uploader, "Вы")
            compare(rowItem(screen, 1).uploader, "Администратор")
            compare(rowItem(screen, 2).sizeText, "1024.0 KB")
            compare(labelsOf(screen.library.extensionOptions),
                    ["Все расширения", "PDF", "DOCX"])
        }

        // The list comes back without any DOCX: the selector says "Все расширения" and that is
        // what the table shows, not an empty table under a filter nobody can see.
        function test_a_chosen_extension_that_disappears_falls_back_to_all() {
            const screen = openScreen()
            screen.library.extension = "DOCX"
            compare(screen.library.rows.count, 1)
            screen.library.showAnswer([
                {"id": "f1", "title": "Отчёт.pdf", "extension": "pdf", "size": 10,
                 "createdAt": "2025-03-05T06:05:00Z", "user": {"id": "u1"}},
                {"id": "f3", "title": "Смета.PDF", "extension": "PDF", "size": 20,
                 "createdAt": "2025-03-03T06:05:00Z", "user": {"id": "u3"}}
            ])
            compare(screen.library.extension, "all")
            compare(screen.library.extensionLabel, "Все расширения")
            compare(screen.library.rows.count, 2)
        }

        function test_one_menu_open_and_download_leaves_it_open() {
            const screen = openScreen()
            mouseClick(findChild(rowItem(screen, 0), "menuButton"))
            const first = findChild(rowItem(screen, 0), "rowMenu")
            tryCompare(first, "opened", true)
            mouseClick(findChild(rowItem(screen, 1), "menuButton"))
            const second = findChild(rowItem(screen, 1), "rowMenu")
            tryCompare(second, "opened", true)
            tryCompare(first, "visible", false)

            const before = frame.notified().length
            mouseClick(findChild(second.contentItem, "downloadItem"))
            tryVerify(() => frame.notified().length > before)
            compare(frame.notified()[frame.notified().length - 1],
                    "success: Файл скачан в папку «Загрузки» — нажмите, чтобы открыть")
            verify(frame.downloads().indexOf("О.pdf") >= 0)
            verify(second.visible, "choosing an item leaves the menu open")

            mouseClick(findChild(rowItem(screen, 1), "menuButton"))
            tryCompare(second, "visible", false)
        }

        function test_delete_waits_for_confirmation() {
            const screen = openScreen()
            const listsBefore = frame.sent("GET", "/api/files")
            mouseClick(findChild(rowItem(screen, 2), "menuButton"))
            const menu = findChild(rowItem(screen, 2), "rowMenu")
            tryCompare(menu, "opened", true)
            mouseClick(findChild(menu.contentItem, "deleteItem"))
            const dialog = findChild(screen, "deleteDialog")
            tryCompare(dialog, "opened", true)
            compare(frame.sent("DELETE", "/api/files/f3"), 0)

            screen.library.confirmDelete()
            tryCompare(dialog, "visible", false)
            compare(frame.sent("DELETE", "/api/files/f3"), 1)
            tryVerify(() => frame.notified().indexOf("success: Файл удален") >= 0)
            tryVerify(() => frame.sent("GET", "/api/files") > listsBefore)
        }

        function test_a_deleted_rows_menu_goes_with_it() {
            const screen = openScreen()
            mouseClick(findChild(rowItem(screen, 1), "menuButton"))
            const menu = findChild(rowItem(screen, 1), "rowMenu")
            tryCompare(menu, "opened", true)
            mouseClick(findChild(menu.contentItem, "deleteItem"))
            screen.library.confirmDelete()
            tryCompare(screen.library.rows, "count", 2)
            tryCompare(menu, "visible", false)
            compare(screen.library.openMenu, "")

            // Whatever is still pressed for the file that is gone asks the portal nothing.
            const deletes = frame.sent("DELETE", "/api/files/f2")
            screen.library.askDelete("f2")
            verify(!screen.library.deleteAsked)
            screen.library.confirmDelete()
            wait(0)
            compare(frame.sent("DELETE", "/api/files/f2"), deletes)

            // The next menu opens alone.
            mouseClick(findChild(rowItem(screen, 0), "menuButton"))
            tryCompare(findChild(rowItem(screen, 0), "rowMenu"), "opened", true)
            verify(!menu.visible)
        }

        function test_transfers_show_while_they_run() {
            const screen = openScreen()
            const action = findChild(screen, "sectionAction")
            const uploadLine = findChild(screen, "uploadLine")
            const panel = findChild(screen, "transferPanel")
            verify(action.enabled)
            verify(!uploadLine.visible)
            verify(!panel.visible)

            frame.holdAnswers(true)
            screen.library.upload([frame.localFile("один.txt"), frame.localFile("два.txt")])
            mouseClick(findChild(rowItem(screen, 0), "menuButton"))
            const menu = findChild(rowItem(screen, 0), "rowMenu")
            tryCompare(menu, "opened", true)
            mouseClick(findChild(menu.contentItem, "downloadItem"))
            mouseClick(findChild(menu.contentItem, "downloadItem"))
            tryVerify(() => uploadLine.visible)
            verify(!action.enabled, "no second upload while one runs")
            compare(findChild(uploadLine, "uploadText").text, "Загрузка файлов: 0 B из 24.0 KB")
            tryVerify(() => panel.visible)
            compare(screen.library.downloads.count, 2)
            mouseClick(findChild(rowItem(screen, 0), "menuButton"))
            tryCompare(menu, "visible", false)
            waitForRendering(screen)
            if (frame.screenshotFolder() !== "")
                grabImage(screen).save(frame.screenshotFolder() + "/files-transfers.png")

            frame.holdAnswers(false)
            frame.releaseAnswers()
            tryVerify(() => !screen.library.uploading && screen.library.downloads.count === 0)
            verify(action.enabled)
            verify(!uploadLine.visible)
            verify(!panel.visible)
        }
    }
}
