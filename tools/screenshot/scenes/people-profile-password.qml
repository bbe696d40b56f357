// size: 1200x800
import QtQuick
import Veltan.Workspace

// "Мой профиль" with the own password change dialog open, the new password typed but not yet
// confirmed (both fields red).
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
            page.currentScreen.passwordDialog.shown = true
            page.currentScreen.passwordDialog.change.newPassword = "Veltan-2026"
        }
    }
}
