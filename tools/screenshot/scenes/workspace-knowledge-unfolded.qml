// size: 1200x800
import QtQuick
import Veltan.Workspace

// The knowledge list unfolded with "Кейсы" chosen.
WorkspacePage {
    id: page

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "EMPLOYEE"
            page.navigation.fullName = "Мария Кузнецова"
            page.navigation.email = "m.kuznetsova@veltan.com"
            page.navigation.profileId = "9"
            page.navigation.chooseSection("knowledge")
            page.navigation.chooseSubsection("knowledge", "cases")
        }
    }
}
