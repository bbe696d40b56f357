import QtQuick
import QtTest
import Veltan.Workspace

// The workspace page as a user drives it, over a test portal: the sections the sidebar offers,
// sub-section choices that survive switching, the home dashboard's update check and sign-out.
// TestCase itself is invisible, so what the tests click lives in this item.
Item {
    id: root
    width: 1200
    height: 800

    TestCase {
        id: test
        name: "WorkspacePage"
        when: windowShown

        readonly property var everySection: ["home", "search", "profile", "users", "companies",
            "knowledge", "news", "folders", "info"]

        Component {
            id: pageComponent
            WorkspacePage {
                width: 1200
                height: 800
            }
        }

        function openPage(role, profileId) {
            frame.signIn(role, profileId)
            const page = createTemporaryObject(pageComponent, root)
            waitForRendering(page)
            return page
        }

        function shownSections(page) {
            return everySection.filter(id => findChild(page, "section-" + id) !== null)
        }

        function click(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            mouseClick(item)
        }

        function test_sections_follow_the_profile_data() {
            return [
                { tag: "without profile", profileId: "", count: 8 },
                { tag: "with profile", profileId: "42", count: 9 }
            ]
        }

        function test_sections_follow_the_profile(data) {
            const page = openPage("EMPLOYEE", data.profileId)
            const shown = shownSections(page)
            compare(shown.length, data.count)
            compare(shown.indexOf("profile") >= 0, data.profileId !== "")
        }

        function test_subsection_choice_survives_switching_sections() {
            const page = openPage("EMPLOYEE", "")
            click(page, "section-news")
            const list = findChild(page, "subsections-news")
            tryVerify(() => list.opacity === 1 && list.height === list.implicitHeight)
            click(page, "subsection-events")
            compare(page.navigation.newsCategory, "events")
            click(page, "section-folders")
            compare(page.currentScreen.title, "Файлы")
            click(page, "section-news")
            compare(page.navigation.activeSection, "news")
            compare(page.navigation.newsCategory, "events")
            compare(page.currentScreen.navigation.newsCategory, "events")
            compare(page.currentScreen.title, "Новости")
        }

        function test_each_section_gets_a_fresh_screen() {
            const page = openPage("EMPLOYEE", "")
            click(page, "section-search")
            const search = page.currentScreen
            compare(search.title, "Поиск")
            click(page, "section-folders")
            verify(page.currentScreen !== search)
            compare(page.currentScreen.title, "Файлы")
        }

        function test_home_shows_the_portal_summary() {
            const page = openPage("EMPLOYEE", "")
            const home = page.currentScreen
            tryCompare(home.summary, "employees", "128")
            compare(home.summary.feedHeading, "Последние обновления (2)")
            const feed = findChild(page, "feed")
            compare(feed.count, 2)
            if (isPolishScheduled(feed))
                verify(waitForItemPolished(feed))
            compare(feed.itemAtIndex(0).sentence,
                    "Анна Петрова присоединился к команде в качестве Бухгалтер")
            verify(findChild(page, "todayLabel").visible)
            verify(!findChild(page, "sectionAction").visible)
        }

        function test_update_check_runs_once_at_a_time() {
            const page = openPage("ADMIN", "")
            const button = findChild(page, "sectionAction")
            verify(button.visible)
            verify(!findChild(page, "todayLabel").visible)
            const sentBefore = frame.sentTo("/api/update")
            frame.holdAnswers(true)
            mouseClick(button)
            mouseClick(button)
            compare(frame.sentTo("/api/update"), sentBefore + 1)
            verify(findChild(page, "updateOverlay").visible)
            frame.holdAnswers(false)
            frame.releaseHeld()
            tryVerify(() => !findChild(page, "updateOverlay").visible)
            const notified = frame.notified()
            compare(notified[notified.length - 1], "success: Установлена последняя версия")
        }

        function test_sign_out_forgets_the_token_and_keeps_the_address() {
            frame.remember("remembered-refresh-token")
            const page = openPage("ADMIN", "1")
            const signOut = findChild(page, "signOutButton")
            verify(!signOut.visible)
            click(page, "userBlock")
            tryVerify(() => signOut.visible && signOut.opacity === 1)
            mouseClick(signOut)
            tryVerify(() => frame.page() === "/")
            compare(frame.sessionRole(), "")
            compare(frame.sessionToken(), "")
            tryVerify(() => frame.rememberedToken() === "")
            compare(frame.portalUrl(), "http://portal.test")
        }
    }
}
