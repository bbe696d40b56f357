// size: 1200x800
import QtQuick
import Veltan.Workspace

// The employee directory as an administrator sees it: "Добавить сотрудника", the filter bar and
// the cards with the pencil and trash icons.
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
            page.navigation.fullName = "Соколова Анна Викторовна"
            page.navigation.email = "admin@veltan.ru"
            page.navigation.profileId = "p1"
            page.navigation.chooseSection("users")
            page.currentScreen.directory.viewerRole = "ADMIN"
            page.currentScreen.directory.viewerId = "u1"
            page.currentScreen.directory.showAnswer(sample.employees)
        }
    }
}
