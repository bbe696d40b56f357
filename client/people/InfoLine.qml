import QtQuick
import Veltan.Ui

// One information line of an employee card: an 18 px icon and, 7.5 px after it, grey 12 px text
// cut with an ellipsis. Inputs: iconName, text.
Item {
    id: root

    property string iconName
    property string text

    implicitHeight: 18

    Icon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        name: root.iconName
        size: 18
        color: Theme.textSecondary
    }
    ThemeText {
        anchors.left: icon.right
        anchors.leftMargin: 7.5
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        color: Theme.textSecondary
        font.pixelSize: Theme.textXs
        elide: Text.ElideRight
    }
}
