import QtQuick
import Veltan.Ui

// The first line of every panel and of the confirmation dialog: an 18 px icon and the title,
// 10 px apart, white, 14 px. Inputs: title, iconName.
Row {
    id: root

    property string title
    property string iconName

    spacing: 10

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.iconName
        size: 18
        color: Theme.textPrimary
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
    }
}
