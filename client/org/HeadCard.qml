import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// The head of the selected department with the contact data.
Rectangle {
    id: root

    property OrgStructure screen

    implicitHeight: 60
    radius: 12.5
    color: Theme.inputBackground

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        Initial {
            letter: root.screen.headInitial
            size: 40
            pixelSize: Theme.textSm
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            ThemeText {
                width: parent.width
                text: root.screen.headName
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: "Руководитель"
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            ThemeText {
                objectName: "headEmail"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: root.screen.headEmail
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
                elide: Text.ElideRight
            }
            ThemeText {
                objectName: "headPhone"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: root.screen.headPhone
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
                elide: Text.ElideRight
            }
        }
    }
}
