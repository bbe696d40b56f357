import QtQuick
import QtQuick.Layouts
import Veltan.Session
import Veltan.Workspace

// The frame of a section screen in the workspace's right region: 25 px padding, the section
// header, and 25 px below it the screen's content, which fills the rest. The title and subtitle
// are those of the active section unless set.
// Inputs: navigation (set by the workspace), title, subtitle, actionText, actionIcon,
// actionShown, actionEnabled. Output: actionClicked().
//
//   SectionScreen { actionText: "Добавить новость"; actionIcon: "plus"; actionShown: …
//                   ColumnLayout { anchors.fill: parent; … } }
Item {
    id: root

    property WorkspaceNavigation navigation
    property alias title: header.title
    property alias subtitle: header.subtitle
    property alias actionText: header.actionText
    property alias actionIcon: header.actionIcon
    property alias actionShown: header.actionShown
    property alias actionEnabled: header.actionEnabled
    default property alias content: body.data

    signal actionClicked

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 25

        SectionHeader {
            id: header
            Layout.fillWidth: true
            title: root.navigation ? root.navigation.activeTitle : ""
            subtitle: root.navigation ? root.navigation.activeSubtitle : ""
            onActionClicked: root.actionClicked()
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
