// size: 1200x800
import QtQuick
import Veltan.Workspace

// An employee without a profile on the home dashboard of a portal with no recent additions:
// eight sections, the name in the user block, today's date instead of the update button.
WorkspacePage {
    id: page

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "EMPLOYEE"
            page.navigation.fullName = "Мария Кузнецова"
            page.navigation.email = "m.kuznetsova@veltan.com"
            page.currentScreen.summary.showAnswer({
                "counts": { "employees": 128, "departments": 12, "news": 47 }
            })
        }
    }
}
