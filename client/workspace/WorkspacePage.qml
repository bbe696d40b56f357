import QtQuick
import Veltan.Ui
import Veltan.Workspace

// The page "/main": the sidebar at the left (21.7 % of the width, at least 260 px) and the
// active section's screen at the right. A screen is created when its section becomes active and
// discarded when another is chosen; the navigation itself lives as long as the page.
Item {
    id: root

    readonly property alias navigation: navigation
    readonly property alias currentScreen: screen.item

    // Everything the workspace reads from the session passes through here.
    WorkspaceNavigation {
        id: navigation
        leaveGuard: LeaveGuard
    }

    Sidebar {
        id: sidebar
        width: Math.max(260, root.width * 0.217)
        height: root.height
        navigation: navigation
        onSignOutClicked: LeaveGuard.leave(() => WorkspaceSignOut.run())
    }

    Loader {
        id: screen

        // Always a new screen, even where two sections share one file.
        function show() {
            source = ""
            setSource(navigation.activeScreen, {"navigation": navigation})
        }

        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Component.onCompleted: show()

        Connections {
            target: navigation
            function onActiveSectionChanged() {
                screen.show()
            }
        }
    }

    LeaveDialog {}
}
