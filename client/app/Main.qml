import QtQuick
import Veltan.Shell
import Veltan.Ui
import Veltan.App

// The window frame: the current page below, the notification stack above everything.
Window {
    id: main
    objectName: "main"
    title: "CRM Вельтан"
    width: 1200
    height: 800
    minimumWidth: 1200
    minimumHeight: 800
    visible: true
    color: "#060813"

    // The user keeps the program in the tray: closing only hides the window.
    onClosing: close => {
        if (Desktop.hideOnClose) {
            close.accepted = false
            main.hide()
        }
    }

    // Pages by address, not by type: the workspace's files are read only once someone signs
    // in, so the sign-in page draws its first frame sooner.
    Loader {
        id: page
        anchors.fill: parent
        source: PageNavigator.page === "/main" ? "qrc:/qt/qml/Veltan/Workspace/WorkspacePage.qml"
                                               : "qrc:/qt/qml/Veltan/Session/SignInPage.qml"
    }

    // The stack and its files are made with the first notification, not before the first frame.
    Loader {
        id: notificationStack
        anchors.fill: parent
        z: 50
        // Cards raised before the window was made are shown at once.
        active: Notifications.rowCount() > 0
        source: "qrc:/qt/qml/Veltan/Ui/NotificationStack.qml"
    }
    Connections {
        target: Notifications
        enabled: !notificationStack.active
        // Not while the model is still announcing the row: a stack made then would take the new
        // card twice, once from the model and once from the announcement.
        function onRowsInserted() {
            Qt.callLater(() => notificationStack.active = true)
        }
    }

    // The tray's count forgets a list once the user opens it; a click on a desktop notification
    // opens its publication in the workspace.
    Connections {
        target: page.item && page.item.navigation ? page.item.navigation : null
        function onActiveSectionChanged() {
            Desktop.sectionShown(page.item.navigation.activeSection)
        }
    }
    Connections {
        target: Desktop
        function onPublicationRequested(section, id) {
            const workspace = page.item
            if (PageNavigator.page !== "/main" || !workspace || !workspace.navigation)
                return
            if (workspace.navigation.activeSection !== section)
                workspace.navigation.chooseSection(section)
            const screen = workspace.currentScreen
            if (id !== "" && screen && screen.feed)
                screen.feed.open(id)
        }
    }
}
