import QtQuick
import Veltan.Ui

// An action icon of a card: an 18 px icon in a small square (4 px padding, #0E1422, 1 px
// #2B3247 border, 7.5 px corners), grey turning white under the pointer.
// Inputs: iconName, Accessible.name. Output: clicked().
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
