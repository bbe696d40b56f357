import QtQuick
import QtTest
import Veltan.Publications

// The news feed as a user drives it, over a test portal with three usable news items: the pinned
// one featured, the buttons each role gets, the view and back by keyboard, and a deletion that
// removes the featured card so the next one takes its place; the knowledge base beside it and a
// publication fetched by id ask only for what their inputs name.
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

        Component {
            id: knowledgeComponent
            KnowledgeScreen {
                width: 1280
                height: 800
            }
        }

        Component {
            id: detailsComponent
            // The id is set before the binding of the kind is evaluated.
            PublicationDetails {
                publicationId: "5"
                news: root.width < 0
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

        // The screen gives the feed its kind before anything is asked: the knowledge base never
        // asks for the news on its way.
        function test_each_screen_asks_for_its_own_list_only() {
            frame.signIn("EMPLOYEE", "9")
            const news = frame.sent("GET", "/api/news")
            const knowledge = frame.sent("GET", "/api/knowledge")
            const screen = createTemporaryObject(knowledgeComponent, root)
            tryCompare(screen.feed, "answered", true)
            compare(frame.sent("GET", "/api/knowledge"), knowledge + 1)
            compare(frame.sent("GET", "/api/news"), news)
        }

        function test_a_publication_is_asked_for_once_all_its_inputs_are_given() {
            frame.signIn("EMPLOYEE", "9")
            const news = frame.sent("GET", "/api/news/5")
            const knowledge = frame.sent("GET", "/api/knowledge/5")
            createTemporaryObject(detailsComponent, root)
            compare(frame.sent("GET", "/api/knowledge/5"), knowledge + 1)
            compare(frame.sent("GET", "/api/news/5"), news)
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
