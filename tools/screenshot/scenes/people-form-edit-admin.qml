// size: 1200x800
import QtQuick
import Veltan.Workspace

// The edit form as an administrator opens it: "Безопасность" with "Изменить пароль".
WorkspacePage {
    id: page

    PeopleSample {
        id: sample
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "ADMIN"
            page.navigation.email = "user@veltan.ru"
            page.navigation.chooseSection("users")
            const directory = page.currentScreen.directory
            directory.viewerRole = "ADMIN"
            directory.viewerId = "u1"
            directory.showAnswer(sample.employees)
            directory.openEdit("p4")
        }
    }
}
