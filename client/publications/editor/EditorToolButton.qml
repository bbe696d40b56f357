import QtQuick
import Veltan.Ui

// One button of the editor's toolbar: 31.5 px square, 8 px corners, an 18 px icon. Active: on
// #151A29 with a white icon; otherwise transparent with a grey icon that turns white on #151A29
// under the pointer. It never takes the focus from the editing area by a click.
// Inputs: iconName, active, Accessible.name. Output: clicked().
ButtonBase {
    id: root

    property string iconName
    property bool active: false

    implicitWidth: 31.5
    implicitHeight: 31.5
    focusRadius: 8
    focusPolicy: Qt.TabFocus

    background: Rectangle {
        radius: 8
        color: root.active || root.hovered ? Theme.quietSurface : "transparent"
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }
    contentItem: Item {
        HoverIcon {
            anchors.centerIn: parent
            name: root.iconName
            size: 18
            hot: root.active || root.hovered || root.visualFocus
        }
    }
}
