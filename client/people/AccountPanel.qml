import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.People

// "Информация о аккаунте": registration date in the long format and the role's label.
// Input: details (EmployeeDetails).
Panel {
    id: root

    property EmployeeDetails details

    implicitHeight: content.implicitHeight + 40

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 20

        PanelHeading {
            title: "Информация о аккаунте"
            iconName: "info"
        }
        Column {
            Layout.fillWidth: true
            ThemeText {
                text: "Дата регистрации"
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
            }
            ThemeText {
                objectName: "registered"
                text: root.details ? root.details.registeredText : ""
            }
        }
        Rule {
            Layout.fillWidth: true
        }
        Column {
            Layout.fillWidth: true
            ThemeText {
                text: "Роль в системе"
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
            }
            ThemeText {
                objectName: "role"
                text: root.details ? root.details.roleText : ""
            }
        }
    }
}
