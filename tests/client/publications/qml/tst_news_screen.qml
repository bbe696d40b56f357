import QtQuick
import QtTest
import Veltan.Publications

// The news feed as a user drives it, over a test portal with three usable news items: the pinned
// one featured, the buttons each role gets, the view and back by keyboard, and a deletion that
// removes the featured card so the next one takes its place.
Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        id: test
        name: "NewsScreen"
        when: windowShown

        Component {
            id: screenComponent
            NewsScreen {
                width: 1280
                height: 800
            }
        }

        function openScreen(role, id) {
            frame.signIn(role, id)
            const screen = createTemporaryObject(screenComponent, root)
            tryCompare(screen.feed, "answered", true)
            waitForRendering(screen)
            return screen
        }

        function featuredCard(screen) {
            return findChild(screen, "featuredCard")
        }

        function test_pinned_item_is_featured_and_the_rest_form_the_grid() {
            const screen = openScreen("ADMIN", "1")
            compare(featuredCard(screen).title, "Новый офис")
            compare(featuredCard(screen).tags, ["офис", "Казань"])
            compare(screen.feed.cards.count, 2, "the record without an id is skipped")
            verify(featuredCard(screen).canEdit)
        }

        function test_a_manager_edits_only_their_own_and_an_employee_nothing() {
            let screen = openScreen("MANAGER", "7")
            verify(!featuredCard(screen).canEdit)
            verify(screen.feed.canCreate)
            screen.destroy()
            screen = openScreen("EMPLOYEE", "9")
            verify(!screen.feed.canCreate)
            verify(!featuredCard(screen).canEdit)
            screen.feed.openCreate()
            compare(screen.feed.view, "list", "no form for an employee")
        }

        function test_view_opens_and_closes_by_keyboard() {
            const screen = openScreen("EMPLOYEE", "9")
            const card = featuredCard(screen)
            card.forceActiveFocus(Qt.TabFocusReason)
            verify(card.Accessible.name !== "")
            keyClick(Qt.Key_Return)
            compare(screen.feed.view, "view")
            const view = findChild(screen, "publicationView")
            verify(view)
            compare(view.title, "Новый офис")
            view.back()
            compare(screen.feed.view, "list")
        }

        function test_deleting_the_featured_item_brings_the_next_forward() {
            const screen = openScreen("ADMIN", "1")
            screen.feed.askDelete("2")
            const dialog = findChild(screen, "deleteDialog")
            tryCompare(dialog, "shown", true)
            screen.feed.confirmDelete()
            compare(screen.feed.deleteAsked, false, "the dialog goes at once")
            tryCompare(featuredCard(screen), "title", "Итоги квартала")
            compare(frame.sent("DELETE", "/api/news/2"), 1)
            verify(frame.notified().indexOf("success: Новость удалена") >= 0)
        }

        function test_create_form_opens_and_closes() {
            const screen = openScreen("ADMIN", "1")
            screen.feed.openCreate()
            const form = findChild(screen, "publicationForm")
            verify(form)
            compare(findChild(form, "saveButton").text, "Опубликовать")
            verify(!findChild(form, "saveButton").enabled)
            mouseClick(findChild(form, "cancelButton"))
            compare(screen.feed.view, "list")
        }
    }
}
