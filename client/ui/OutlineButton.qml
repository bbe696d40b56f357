import QtQuick
import Veltan.Ui

// A secondary action ("Назад", "Отменить", "Выйти"): at least 40 px high, as wide as its content,
// the icon and a 14 px semibold title on #0C111F with a 1 px #2B3248 border and 10 px corners;
// grey, white under the pointer. It never takes part in a form's submit.
// Inputs: text, iconName, iconSize (18 unless set). Output: clicked().
ButtonBase {
    id: root

    property string iconName
    property int iconSize: 18

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(40, content.implicitHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10

    focusRadius: 10

    background: Rectangle {
        color: Theme.panel
        border.width: 1
        border.color: Theme.panelBorder
        radius: 10
    }

    contentItem: Item {
        HoverLabel {
            id: content
            anchors.centerIn: parent
            text: root.text
            iconName: root.iconName
            iconSize: root.iconSize
            hot: root.hovered || root.visualFocus
        }
    }
}
