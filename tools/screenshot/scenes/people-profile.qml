// size: 1200x800
import QtQuick
import Veltan.Workspace

// "Мой профиль": the own record read-only with the "Безопасность" panel.
WorkspacePage {
    id: page

    PeopleSample {
        id: sample
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "EMPLOYEE"
            page.navigation.fullName = "Кузнецова Мария Андреевна"
            page.navigation.email = "employee@veltan.ru"
            page.navigation.profileId = "p4"
            page.navigation.chooseSection("profile")
            page.currentScreen.details.showAnswer(sample.employees[3])
        }
    }
}
