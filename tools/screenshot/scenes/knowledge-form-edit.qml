// size: 1280x800
import QtQuick
import Veltan.Workspace

// The editor form of an article being edited.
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
            page.navigation.chooseSection("knowledge")
            page.currentScreen.feed.viewerRole = "ADMIN"
            page.currentScreen.feed.viewerId = "1"
            page.currentScreen.feed.showAnswer(sample.articles)
            page.currentScreen.feed.openEdit("11")
        }
    }
}
