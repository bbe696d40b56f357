// size: 1280x800
import QtQuick
import Veltan.Workspace

// The news feed as an administrator sees it: the wide card of the pinned item and the grid.
WorkspacePage {
    id: page

    PublicationSample {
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
            page.navigation.chooseSection("news")
            page.currentScreen.feed.viewerRole = "ADMIN"
            page.currentScreen.feed.viewerId = "1"
            page.currentScreen.feed.showAnswer(sample.news)

        }
    }
}
