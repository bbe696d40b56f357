// size: 1200x800
import QtQuick
import Veltan.Workspace

// The About screen.
WorkspacePage {
    id: page

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "ADMIN"
            page.navigation.email = "admin@veltan.com"
            page.navigation.chooseSection("info")
        }
    }
}
