import QtQuick
import QtTest
import Veltan.Shell
import Veltan.Ui
import Veltan.Session
import Veltan.Workspace

// The client driven by the keyboard alone, across both pages as the window switches them, and a
// walk over every item that Tab reaches, each of which must tell a screen reader its name.
Item {
    id: root
    width: 1200
    height: 800

    Loader {
        id: pages
        anchors.fill: parent
        active: false
        sourceComponent: PageNavigator.page === "/main" ? workspacePage : signInPage
    }
    Component {
        id: signInPage
        SignInPage {}
    }
    Component {
        id: workspacePage
        WorkspacePage {}
    }

    TestCase {
        name: "Keyboard"
        when: windowShown

        function cleanup() {
            pages.active = false
            frame.signOut()
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Presses Tab until the named item has the focus; fails when it never comes.
        function tabTo(name) {
            const target = findChild(pages.item, name)
            verify(target, name)
            for (let i = 0; i < 80; ++i) {
                if (focused() === target || (target.inputActiveFocus === true))
                    return target
                keyClick(Qt.Key_Tab)
            }
            fail("Tab never reached " + name)
        }

        // Every visible item in the Tab chain under `item`.
        function tabStops(item, found) {
            if (!item.visible)
                return found
            if (item.activeFocusOnTab)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                tabStops(item.children[i], found)
            return found
        }

        function verifyNamed(page, least) {
            const stops = tabStops(page, [])
            verify(stops.length >= least, "only " + stops.length + " tab stops")
            for (const stop of stops) {
                verify(stop.Accessible.name !== "", "unnamed tab stop " + stop + " "
                       + stop.objectName + " in " + stop.parent)
            }
        }

        function test_sign_in_and_sign_out_with_the_keyboard_alone() {
            pages.active = true
            waitForRendering(pages.item)
            // The address is remembered, so the keyboard starts in the e-mail field.
            tryVerify(() => findChild(pages.item, "emailField").inputActiveFocus)
            typeText("ok@veltan.ru")
            keyClick(Qt.Key_Tab)
            verify(findChild(pages.item, "passwordField").inputActiveFocus)
            typeText("12345678")
            tabTo("rememberBox")
            keyClick(Qt.Key_Space)
            verify(pages.item.form.remember)
            tabTo("signInButton")
            keyClick(Qt.Key_Return)
            tryCompare(PageNavigator, "page", "/main")
            waitForRendering(pages.item)

            tabTo("userButton")
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(pages.item, "signOutButton").visible)
            const signOut = tabTo("signOutButton")
            verify(signOut.visualFocus)
            keyClick(Qt.Key_Enter)
            tryCompare(PageNavigator, "page", "/")
            compare(frame.sessionToken(), "")
        }

        function test_a_section_opens_from_the_keyboard() {
            frame.signIn("EMPLOYEE", "")
            PageNavigator.go("/main")
            pages.active = true
            waitForRendering(pages.item)
            tabTo("section-folders")
            keyClick(Qt.Key_Space)
            compare(pages.item.navigation.activeSection, "folders")
            tabTo("section-news")
            keyClick(Qt.Key_Return)
            const list = findChild(pages.item, "subsections-news")
            tryVerify(() => list.opacity === 1)
            tabTo("subsection-events")
            keyClick(Qt.Key_Return)
            compare(pages.item.navigation.newsCategory, "events")
        }

        function test_every_tab_stop_has_a_name() {
            pages.active = true
            waitForRendering(pages.item)
            verifyNamed(pages.item, 6)

            frame.signIn("ADMIN", "1")
            PageNavigator.go("/main")
            tryVerify(() => pages.item && pages.item.navigation !== undefined)
            waitForRendering(pages.item)
            verifyNamed(pages.item, 11)
        }
    }
}
