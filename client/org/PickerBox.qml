import QtQuick
import Veltan.Ui

// The box of a picker: 35 px, its text (or content) and a caret that turns while the list is
// open. Inputs: text, open, Accessible.name. Output: clicked(). Extra content goes in `content`.
ButtonBase {
    id: root

    property bool open: false
    default property alias content: slot.data

    implicitHeight: 35
    focusRadius: 7.5
    Accessible.role: Accessible.ComboBox

    background: Rectangle {
        radius: 7.5
        color: Theme.inputBackground
        border.width: 1
        border.color: Theme.inputBorder
    }
    contentItem: Item {
        Item {
            id: slot
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: caret.left
            anchors.rightMargin: 10
            anchors.top: parent.top
            anchors.bottom: parent.bottom
        }
        HoverIcon {
            id: caret
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "caret-down"
            size: 20
            hot: root.open || root.hovered || root.visualFocus
            rotation: root.open ? 180 : 0
            Behavior on rotation {
                NumberAnimation { duration: 175 }
            }
        }
    }
}
