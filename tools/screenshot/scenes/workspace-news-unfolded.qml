// size: 1200x800
import QtQuick
import Veltan.Workspace

// The news list unfolded with "События" chosen, and the floating "Выйти" up.
WorkspacePage {
    id: page

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "MANAGER"
            page.navigation.fullName = "Пётр Соколов"
            page.navigation.email = "p.sokolov@veltan.com"
            page.navigation.profileId = "7"
            page.navigation.chooseSection("news")
            page.navigation.chooseSubsection("news", "events")
            page.navigation.toggleSignOut()
        }
    }
}
