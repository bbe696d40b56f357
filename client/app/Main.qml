import QtQuick
import Veltan.Shell
import Veltan.Ui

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

    // Pages by address, not by type: the workspace's files are read only once someone signs
    // in, so the sign-in page draws its first frame sooner.
    Loader {
        id: page
        anchors.fill: parent
        source: PageNavigator.page === "/main" ? "qrc:/qt/qml/Veltan/Workspace/WorkspacePage.qml"
                                               : "qrc:/qt/qml/Veltan/Session/SignInPage.qml"
    }

    // The stack, and its files, are made with the first notification: no frame before it shows
    // a card, the first one included.
    Loader {
        id: notificationStack
        anchors.fill: parent
        z: 50
        active: false
        source: "qrc:/qt/qml/Veltan/Ui/NotificationStack.qml"
    }
    Connections {
        target: Notifications
        enabled: !notificationStack.active
        function onRowsInserted() {
            notificationStack.active = true
        }
    }
}
