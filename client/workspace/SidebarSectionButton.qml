import QtQuick
import Veltan.Ui

// A section in the sidebar: 40 px, a 22 px icon and the 16 px label, 10 px apart. The active
// one lies on the accent gradient in white; the others are grey and turn white on #111629 under
// the pointer (300 ms). Sections with a list get a caret that points down while it is unfolded.
// Inputs: label, iconName, active, hasCaret, unfolded. Output: clicked().
ButtonBase {
    id: root

    property string label
    property string iconName
    property bool active: false
    property bool hasCaret: false
    property bool unfolded: false
    readonly property bool hot: active || hovered || visualFocus

    implicitHeight: 40
    focusRadius: 10
    text: label
    Accessible.role: hasCaret ? Accessible.ButtonDropDown : Accessible.Button
    Accessible.checkable: true
    Accessible.checked: active

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: (root.hovered || root.visualFocus) && !root.active ? Theme.sidebarHover
                                                                     : "transparent"
            Behavior on color {
                ColorAnimation { duration: Theme.transitionMs }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            gradient: Theme.accentGradient
            opacity: root.active ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: Theme.transitionMs }
            }
        }
    }

    contentItem: Item {
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            HoverIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 22
                hot: root.hot
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                font.pixelSize: Theme.textBase
                color: root.hot ? Theme.textPrimary : Theme.textSecondary
                Behavior on color {
                    ColorAnimation { duration: Theme.transitionMs }
                }
            }
        }
        HoverIcon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hasCaret
            name: "caret-right"
            size: 18
            hot: root.hot
            rotation: root.unfolded ? 90 : 0
            Behavior on rotation {
                NumberAnimation { duration: 200 }
            }
        }
    }
}
