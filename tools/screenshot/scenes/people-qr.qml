// size: 1200x800
import QtQuick
import Veltan.Workspace

// The business-card QR dialog over the details view.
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
            page.navigation.email = "employee@veltan.ru"
            page.navigation.chooseSection("users")
            const directory = page.currentScreen.directory
            directory.viewerRole = "EMPLOYEE"
            directory.viewerId = "u4"
            directory.showAnswer(sample.employees)
            directory.openDetails("p2")
            qrLater.start()
        }
    }
    Timer {
        id: qrLater
        interval: 50
        onTriggered: {
            const button = find(page, "qrButton")
            if (button)
                button.clicked()
        }
    }
    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
}
