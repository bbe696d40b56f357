import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// A chosen member of the department form, with the X that takes it out. Output: removed().
Rectangle {
    id: root

    required property string personId
    required property string fullName
    required property string position
    required property string initial

    signal removed

    height: 49
    radius: 12.5
    color: Theme.inputBackground
    border.width: 1
    border.color: Theme.inputBorder

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 10

        Initial {
            letter: root.initial
            size: 36
        }
        Column {
            Layout.fillWidth: true

            ThemeText {
                width: parent.width
                text: root.fullName
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: root.position
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
                elide: Text.ElideRight
            }
        }
        IconButton {
            objectName: "removeMember"
            iconName: "x"
            iconSize: 16
            Accessible.name: "Убрать " + root.fullName
            onClicked: root.removed()
        }
    }
}
