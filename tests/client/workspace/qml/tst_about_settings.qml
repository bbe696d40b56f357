import QtQuick
import QtTest
import Veltan.Shell
import Veltan.Workspace

// The About screen's desktop settings, as the keyboard reaches them: each switch scrolls into
// view with the focus, Space flips it, and the setting (with the autostart entry) follows.
Item {
    id: root
    width: 1200
    height: 800

    TestCase {
        id: test
        name: "AboutSettings"
        when: windowShown

        Component {
            id: screenComponent
            AboutScreen {
                width: 940
                height: 800
            }
        }

        function test_switches_are_reached_by_the_keyboard_and_saved() {
            const screen = createTemporaryObject(screenComponent, root)
            waitForRendering(screen)
            const start = findChild(screen, "startWithSession")
            const tray = findChild(screen, "keepInTray")
            const announce = findChild(screen, "notifyPublications")
            verify(start && tray && announce)
            compare(DesktopSettings.startWithSession, false)
            compare(DesktopSettings.keepInTray, false)
            compare(DesktopSettings.notifyPublications, true)

            start.forceActiveFocus(Qt.TabFocusReason)
            verify(start.visualFocus)
            // In view inside the panel's scrolled content.
            const shown = start.mapToItem(screen, 0, 0)
            verify(shown.y >= 0 && shown.y + start.height <= screen.height, "at " + shown.y)
            keyClick(Qt.Key_Space)
            compare(DesktopSettings.startWithSession, true)
            compare(start.checked, true)

            keyClick(Qt.Key_Tab)
            verify(tray.activeFocus)
            keyClick(Qt.Key_Space)
            compare(DesktopSettings.keepInTray, true)
            keyClick(Qt.Key_Tab)
            verify(announce.activeFocus)
            keyClick(Qt.Key_Space)
            compare(DesktopSettings.notifyPublications, false)

            start.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(DesktopSettings.startWithSession, false)
            compare(start.checked, false)
            compare(start.Accessible.name, "Запускать вместе с системой (свёрнутой в трей)")
            DesktopSettings.keepInTray = false
            DesktopSettings.notifyPublications = true
        }
    }
}
