import QtQuick
import QtTest
import Veltan.Ui
import Veltan.Publications

// The knowledge base's editor form as an author uses it: what is typed stays typed whatever the
// portal's list says meanwhile, and is what the save sends; leaving a changed form asks first;
// the keyboard reaches and works every part of it.
Item {
    id: root
    width: 1600
    height: 1000

    // The window's question, as the workspace page has it.
    LeaveDialog {
        id: leaveDialog
    }

    TestCase {
        id: test
        name: "PublicationForm"
        when: windowShown

        Component {
            id: knowledgeComponent
            KnowledgeScreen {
                width: 1600
                height: 1000
            }
        }

        function openScreen() {
            frame.signIn("ADMIN", "1")
            const screen = createTemporaryObject(knowledgeComponent, root)
            tryCompare(screen.feed, "answered", true)
            return screen
        }

        function openForm(screen, id) {
            if (id === "")
                screen.feed.openCreate()
            else
                screen.feed.openEdit(id)
            const page = findChild(screen, "publicationForm")
            verify(page)
            waitForRendering(page)
            return page
        }

        // The portal's list a little later: 12 changed by another author, 13 deleted.
        function laterList() {
            return [
                {"id": 11, "title": "Регламент отпусков", "content": "<p>Порядок</p>",
                 "category": "regulations", "authorId": 1, "createdAt": "2025-02-01T06:05:00Z"},
                {"id": 12, "title": "Чужой заголовок", "content": "<p>Чужой текст</p>",
                 "category": "processes", "pinned": true, "tags": ["чужой"], "authorId": 1,
                 "createdAt": "2025-02-02T06:05:00Z"}
            ]
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function activeFocusItem() {
            return root.Window.window.activeFocusItem
        }

        function within(item, ancestor) {
            for (let it = item; it; it = it.parent) {
                if (it === ancestor)
                    return true
            }
            return false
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

        function leaveButton(text) {
            tryCompare(leaveDialog, "shown", true)
            tryCompare(leaveDialog, "opened", true)
            const button = buttonWithText(leaveDialog.contentItem, text)
            verify(button, text)
            return button
        }

        function test_a_list_answer_never_changes_an_open_form_data() {
            return [
                {"tag": "new article", "id": "", "method": "POST", "path": "/api/knowledge",
                 "result": "success: Статья успешно создана", "view": "list"},
                {"tag": "an article changed elsewhere meanwhile", "id": "12", "method": "PATCH",
                 "path": "/api/knowledge/12", "result": "success: Статья успешно обновлена",
                 "view": "list"},
                {"tag": "an article unchanged elsewhere", "id": "11", "method": "PATCH",
                 "path": "/api/knowledge/11", "result": "success: Статья успешно обновлена",
                 "view": "list"},
                {"tag": "an article deleted elsewhere meanwhile", "id": "13", "method": "PATCH",
                 "path": "/api/knowledge/13", "result": "error: Ошибка при обновлении статьи",
                 "view": "edit"}
            ]
        }

        function test_a_list_answer_never_changes_an_open_form(data) {
            const screen = openScreen()
            const page = openForm(screen, data.id)
            const form = page.form
            tryVerify(() => findChild(page, "title").inputActiveFocus, 2000,
                      "the title takes the keyboard when the form opens")
            typeText(" Plan")
            form.content = "<p>Мой текст</p>" // as the editor reports a change
            form.category = "templates"
            form.tagInput = "moi"
            form.addTag()
            const typed = {"title": form.title, "content": form.content,
                           "category": form.category, "pinned": form.pinned,
                           "tags": String(form.tags)}

            screen.feed.showAnswer(laterList())
            waitForRendering(screen)

            compare(screen.feed.view, data.id === "" ? "create" : "edit", "the form stays open")
            compare(findChild(screen, "publicationForm"), page, "the very form, not a new one")
            compare(form.title, typed.title)
            compare(form.content, typed.content)
            compare(form.category, typed.category)
            compare(form.pinned, typed.pinned)
            compare(String(form.tags), typed.tags)
            compare(findChild(page, "title").value, typed.title)
            verify(findChild(page, "saveButton").enabled)

            const notifiedBefore = frame.notified().length
            mouseClick(findChild(page, "saveButton"))
            tryVerify(() => frame.notified().slice(notifiedBefore).indexOf(data.result) >= 0, 3000,
                      frame.notified().join("; "))
            const sent = frame.lastBody(data.method, data.path)
            compare(sent.title, typed.title, "the typed title is what is stored")
            compare(sent.content, typed.content, "the typed content is what is stored")
            compare(sent.category, "templates")
            compare(String(sent.tags), typed.tags)
            compare(screen.feed.view, data.view)
        }

        function test_leaving_a_changed_form_asks_and_keeps_the_work_until_told() {
            const screen = openScreen()
            const page = openForm(screen, "")
            tryVerify(() => findChild(page, "title").inputActiveFocus, 2000)
            typeText("Plan")
            verify(page.form.modified)

            mouseClick(findChild(page, "cancelButton"))
            mouseClick(leaveButton("Продолжить редактирование"))
            compare(leaveDialog.shown, false)
            tryCompare(leaveDialog, "visible", false)
            compare(screen.feed.view, "create")
            compare(page.form.title, "Plan")

            mouseClick(findChild(page, "backButton"))
            mouseClick(leaveButton("Отменить изменения"))
            tryCompare(screen.feed, "view", "list")
            compare(leaveDialog.shown, false)
        }

        // The question takes the keyboard: Tab walks its buttons, not the form under it, and the
        // focus comes back to the form when the user goes on editing.
        function test_the_question_is_answered_from_the_keyboard() {
            const screen = openScreen()
            const page = openForm(screen, "")
            tryVerify(() => findChild(page, "title").inputActiveFocus, 2000)
            typeText("Plan")
            const cancel = findChild(page, "cancelButton")
            cancel.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(leaveDialog, "opened", true)
            for (let i = 0; i < 4; ++i) {
                verify(within(activeFocusItem(), leaveDialog.contentItem),
                       "Tab stays in the question: " + activeFocusItem())
                if (activeFocusItem().text === "Продолжить редактирование")
                    break
                keyClick(Qt.Key_Tab)
            }
            compare(activeFocusItem().text, "Продолжить редактирование")
            keyClick(Qt.Key_Space)
            compare(leaveDialog.shown, false)
            tryVerify(() => activeFocusItem() === cancel, 2000,
                      "the focus is back on the form's button: " + activeFocusItem())
            compare(page.form.title, "Plan")
        }

        function test_an_unchanged_form_closes_at_once_data() {
            return [{"tag": "new", "id": ""}, {"tag": "edited", "id": "12"}]
        }

        function test_an_unchanged_form_closes_at_once(data) {
            const screen = openScreen()
            const page = openForm(screen, data.id)
            wait(50) // the editor reports its loaded content, which is no change
            verify(!page.form.modified)
            mouseClick(findChild(page, "cancelButton"))
            compare(screen.feed.view, "list")
            verify(!leaveDialog.shown)
        }

        function test_keyboard_reaches_and_works_the_form() {
            const screen = openScreen()
            const page = openForm(screen, "")
            const form = page.form

            // A tag added with Space on "+": typing goes on in the tag field.
            findChild(page, "tagInput").focusInput()
            typeText("abc")
            keyClick(Qt.Key_Tab)
            verify(within(activeFocusItem(), findChild(page, "addTag")))
            keyClick(Qt.Key_Space)
            compare(form.tags, ["abc"])
            verify(findChild(page, "tagInput").inputActiveFocus, "the focus stays in the form")

            // Enter on the pinned switch changes what is saved, not only the look.
            const pinned = findChild(page, "pinned")
            pinned.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            verify(form.pinned)
            keyClick(Qt.Key_Enter)
            verify(!form.pinned)

            // Escape in the category list gives the focus back to the selector.
            const category = findChild(page, "category")
            const box = findChild(category, "box")
            box.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            wait(200)
            keyClick(Qt.Key_Escape)
            tryVerify(() => within(activeFocusItem(), category), 1000,
                      "focus after Escape: " + activeFocusItem())
        }

        function test_tab_reaches_the_search_field() {
            const screen = openScreen()
            const search = findChild(screen, "search")
            verify(search)
            screen.forceActiveFocus()
            let reached = false
            for (let i = 0; i < 12 && !reached; ++i) {
                keyClick(Qt.Key_Tab)
                reached = within(activeFocusItem(), search)
            }
            verify(reached, "Tab reaches the search field")
            typeText("Regl")
            compare(screen.feed.searchText, "Regl")
        }
    }
}
