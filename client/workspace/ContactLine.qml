import QtQuick
import Veltan.Ui

// A contact on the About screen: a 17 px grey icon and, 5 px to its right, the contact's text,
// grey turning white under the pointer (300 ms), with a hand cursor. Inputs: iconName, text.
// Output: clicked().
ButtonBase {
    id: root

    property string iconName

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    focusRadius: 5

    contentItem: Item {
        Row {
            id: content
            spacing: 5

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 17
                color: Theme.textSecondary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font.pixelSize: 13
                color: root.hovered || root.visualFocus ? Theme.textPrimary : Theme.textSecondary
                Behavior on color {
                    ColorAnimation { duration: Theme.transitionMs }
                }
            }
        }
    }
}
