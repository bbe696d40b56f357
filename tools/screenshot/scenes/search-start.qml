// size: 1200x800
import QtQuick
import Veltan.Workspace

// The search section as it opens: the start state.
WorkspacePage {
    id: page

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "EMPLOYEE"
            page.navigation.fullName = "Иван Смирнов"
            page.navigation.email = "i.smirnov@veltan.com"
            page.navigation.profileId = "3"
            page.navigation.chooseSection("search")
        }
    }
}
