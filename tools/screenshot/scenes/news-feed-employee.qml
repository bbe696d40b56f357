// size: 1280x800
import QtQuick
import Veltan.Workspace

// The news feed as an employee sees it: the today label instead of the button, no pencils.
WorkspacePage {
    id: page

    PublicationSample {
        id: sample
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "EMPLOYEE"
            page.navigation.fullName = "Соколова Анна Викторовна"
            page.navigation.email = "admin@veltan.ru"
            page.navigation.profileId = "p1"
            page.navigation.chooseSection("news")
            page.currentScreen.feed.viewerRole = "EMPLOYEE"
            page.currentScreen.feed.viewerId = "9"
            page.currentScreen.feed.showAnswer(sample.news)

        }
    }
}
