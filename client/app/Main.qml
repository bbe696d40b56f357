import QtQuick
import Veltan.Shell
import Veltan.Ui
import Veltan.Session
import Veltan.Workspace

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

    Loader {
        id: page
        anchors.fill: parent
        sourceComponent: PageNavigator.page === "/main" ? workspacePage : signInPage
    }

    Component {
        id: signInPage
        SignInPage {}
    }

    Component {
        id: workspacePage
        WorkspacePage {}
    }

    NotificationStack {
        anchors.fill: parent
        z: 50
    }
}
