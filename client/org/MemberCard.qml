import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// A member of the selected department in the details grid.
Rectangle {
    id: root

    required property string fullName
    required property string position
    required property string initial

    height: 60
    radius: 12.5
    color: Theme.inputBackground

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        Initial {
            letter: root.initial
            size: 40
            pixelSize: Theme.textSm
        }
        Column {
            Layout.fillWidth: true

            ThemeText {
                width: parent.width
                text: root.fullName
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: root.position
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                elide: Text.ElideRight
            }
        }
    }
}
