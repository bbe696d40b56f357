import QtQuick
import Veltan.Ui

// A small action in a panel's top row (the department details' edit and delete): an 18 px icon
// in a small bordered square, grey, white under the pointer. Inputs: iconName, Accessible.name.
// Output: clicked().
ButtonBase {
    id: root

    property string iconName

    implicitWidth: 18 + 8 + 2
    implicitHeight: 18 + 8 + 2
    focusRadius: 7.5

    background: Rectangle {
        radius: 7.5
        color: Theme.inputBackground
        border.width: 1
        border.color: Theme.smallButtonBorder
    }
    contentItem: Item {
        HoverIcon {
            anchors.centerIn: parent
            name: root.iconName
            size: 18
            hot: root.hovered || root.visualFocus
        }
    }
}
