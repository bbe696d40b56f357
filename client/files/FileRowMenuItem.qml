import QtQuick
import Veltan.Ui

// One item of a file row's menu: an 18 px icon and the text, 10 px apart, grey, turning white on
// a #151A29 background under the pointer or the keyboard focus. Inputs: text, iconName.
ButtonBase {
    id: root

    property string iconName
    readonly property bool hot: hovered || visualFocus

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 12
    focusRadius: 5

    background: Rectangle {
        radius: 5
        color: root.hot ? Theme.quietSurface : "transparent"
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }
    contentItem: Item {
        Row {
            id: content
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            HoverIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 18
                hot: root.hot
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                color: root.hot ? Theme.textPrimary : Theme.textSecondary
            }
        }
    }
}
