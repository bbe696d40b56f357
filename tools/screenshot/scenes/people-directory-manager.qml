// size: 1200x800
import QtQuick
import Veltan.Workspace

// The employee directory as the head of «Отдел разработки» sees it: the today label instead of
// "Добавить сотрудника", the pencil only on that department's cards, no trash icon.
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
            page.navigation.fullName = "Орлов Дмитрий Сергеевич"
            page.navigation.email = "manager@veltan.ru"
            page.navigation.profileId = "p3"
            page.navigation.chooseSection("users")
            page.currentScreen.directory.viewerRole = "MANAGER"
            page.currentScreen.directory.viewerId = "u3"
            page.currentScreen.directory.showAnswer(sample.employees)
        }
    }
}
