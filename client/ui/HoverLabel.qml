import QtQuick
import Veltan.Ui

// An optional icon and a 14 px semibold title, 10 px apart, grey turning white when hot (300 ms):
// the content of the secondary buttons.
// Inputs: text, iconName, iconSize, hot.
Row {
    id: root

    property string text
    property string iconName
    property int iconSize: 18
    property bool hot: false

    spacing: 10

    HoverIcon {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.iconName !== ""
        name: root.iconName
        size: root.iconSize
        hot: root.hot
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font.weight: Theme.semibold
        color: root.hot ? Theme.textPrimary : Theme.textSecondary
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }
}
