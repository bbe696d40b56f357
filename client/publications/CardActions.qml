import QtQuick
import Veltan.Ui

// The pencil and the trash can in a card's top right corner; a click runs only that action.
// Input: title (names the buttons for screen readers). Outputs: editClicked(), deleteClicked().
Row {
    id: root

    property string title

    signal editClicked
    signal deleteClicked

    spacing: 7.5

    Repeater {
        model: [{"icon": "note-pencil", "name": "Редактировать"}, {"icon": "trash", "name": "Удалить"}]

        IconButton {
            required property var modelData
            required property int index

            iconName: modelData.icon
            iconSize: 18
            Accessible.name: modelData.name + ": " + root.title
            background: Rectangle {
                radius: 7.5
                color: Theme.inputBackground
                border.width: 1
                border.color: Theme.smallButtonBorder
            }
            onClicked: index === 0 ? root.editClicked() : root.deleteClicked()
        }
    }
}
