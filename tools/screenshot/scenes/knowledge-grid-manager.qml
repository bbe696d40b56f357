// size: 1280x800
import QtQuick
import Veltan.Workspace

// The knowledge base as a manager sees it: the grid only, buttons on their own article only.
WorkspacePage {
    id: page

    PublicationSample {
        id: sample
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "MANAGER"
            page.navigation.fullName = "Соколова Анна Викторовна"
            page.navigation.email = "admin@veltan.ru"
            page.navigation.profileId = "p1"
            page.navigation.chooseSection("knowledge")
            page.currentScreen.feed.viewerRole = "MANAGER"
            page.currentScreen.feed.viewerId = "7"
            page.currentScreen.feed.showAnswer(sample.articles)

        }
    }
}
