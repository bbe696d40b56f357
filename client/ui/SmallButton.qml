import QtQuick
import Veltan.Ui

// A small bordered button ("Редактировать", "Изменить пароль" …): 30 px high, 14 px semibold
// title after an optional icon, on #151A29 with a 1 px #2B3248 border and 7.5 px corners; grey,
// white under the pointer. Padded: 10 px at the sides and as wide as its content; otherwise give
// it the width of its container.
// Inputs: text, iconName, iconSize (18 unless set), padded. Output: clicked().
ButtonBase {
    id: root

    property string iconName
    property int iconSize: 18
    property bool padded: true

    implicitWidth: padded ? content.implicitWidth + leftPadding + rightPadding : 0
    implicitHeight: 30
    leftPadding: padded ? 10 : 0
    rightPadding: padded ? 10 : 0

    focusRadius: 7.5

    background: Rectangle {
        color: Theme.quietSurface
        border.width: 1
        border.color: Theme.panelBorder
        radius: 7.5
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
