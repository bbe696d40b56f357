// size: 1200x800
import QtQuick
import Veltan.Workspace

// The edit form as the head of the department opens it: no "Безопасность" panel.
WorkspacePage {
    id: page

    PeopleSample {
        id: sample
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "MANAGER"
            page.navigation.email = "user@veltan.ru"
            page.navigation.chooseSection("users")
            const directory = page.currentScreen.directory
            directory.viewerRole = "MANAGER"
            directory.viewerId = "u3"
            directory.showAnswer(sample.employees)
            directory.openEdit("p4")
        }
    }
}
