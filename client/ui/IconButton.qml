import QtQuick
import Veltan.Ui

// A clickable icon on its own (the eye of a password field, the X of a dialog): the icon on a
// transparent square with 4 px padding and 7.5 px corners, grey, turning white under the pointer
// or the keyboard focus; `hoverColor` fills the square then (none unless set).
// Inputs: iconName, iconSize, hoverColor, Accessible.name (required: an icon has no text).
// Output: clicked().
ButtonBase {
    id: root

    property string iconName
    property int iconSize: 20
    property color hoverColor: "transparent"

    implicitWidth: iconSize + 8
    implicitHeight: iconSize + 8
    focusRadius: 7.5

    background: Rectangle {
        radius: 7.5
        color: root.hovered ? root.hoverColor : "transparent"
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }
    contentItem: Item {
        HoverIcon {
            anchors.centerIn: parent
            name: root.iconName
            size: root.iconSize
            hot: root.hovered || root.visualFocus
        }
    }
}
