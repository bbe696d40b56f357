// size: 1200x800
import QtQuick
import Veltan.Workspace

// The workspace right after an administrator signed in: the home dashboard with a portal summary.
WorkspacePage {
    id: page

    WorkspaceSample {
        id: sample
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "ADMIN"
            page.navigation.fullName = "Иван Смирнов"
            page.navigation.email = "admin@veltan.com"
            page.navigation.profileId = "1"
            page.currentScreen.summary.showAnswer(sample.answer)
        }
    }
}
