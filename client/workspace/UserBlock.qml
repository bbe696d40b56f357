import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// The signed-in user at the foot of the sidebar: a grey person in a 40 px circle, the first line
// (white) and the e-mail (grey), both cut with an ellipsis; the row turns #0C111F under the
// pointer. A click toggles the floating "Выйти" button, which hovers 10 px above the block.
// Inputs: title, email, signOutShown. Outputs: toggled(), signOutClicked().
Item {
    id: root

    property string title
    property string email
    property bool signOutShown: false

    signal toggled
    signal signOutClicked

    implicitHeight: row.implicitHeight + 30

    ButtonBase {
        id: toggle
        objectName: "userButton"
        anchors.fill: parent
        text: root.title
        Accessible.description: root.email
        Accessible.role: Accessible.ButtonMenu
        onClicked: root.toggled()

        background: Rectangle {
            color: toggle.hovered || toggle.visualFocus ? Theme.panel : "transparent"
            Behavior on color {
                ColorAnimation { duration: Theme.transitionMs }
            }
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 15
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: "#141A2D"

            Icon {
                anchors.centerIn: parent
                name: "user"
                size: 22
                color: Theme.textSecondary
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            ThemeText {
                width: parent.width
                text: root.title
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: root.email
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
    }

    OutlineButton {
        objectName: "signOutButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: 10
        text: "Выйти"
        iconName: "arrow-left"
        iconSize: 22
        opacity: root.signOutShown ? 1 : 0
        scale: root.signOutShown ? 1 : 0.9
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 175 }
        }
        Behavior on scale {
            NumberAnimation { duration: 175 }
        }
        onClicked: root.signOutClicked()
    }
}
