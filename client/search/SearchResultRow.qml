import QtQuick
import Veltan.Ui

// One search result: 86 px high, the kind's square with its icon, then the kind's title, the
// result's title and the preview of its content, each on one line. Turns #161D31 under the
// pointer; a click (or Enter / Space) opens the result. Inputs: the model roles.
// Output: chosen().
ButtonBase {
    id: root

    required property string resultId
    required property string kind
    required property string kindTitle
    required property string kindIcon
    required property string title
    required property string content
    required property bool opens

    implicitHeight: 86
    padding: 10
    focusRadius: 10
    Accessible.name: kindTitle + ": " + title

    background: Rectangle {
        radius: 10
        color: root.hovered ? "#161D31" : "transparent"
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }
    contentItem: Item {
        Rectangle {
            id: square
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: 7.5
            color: Theme.infoBackground

            Icon {
                anchors.centerIn: parent
                name: root.kindIcon
                size: 18
                color: Theme.infoAccent
            }
        }
        Column {
            anchors.left: square.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2.5

            ThemeText {
                width: parent.width
                text: root.kindTitle
                font.weight: Theme.regular
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: root.title
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            ThemeText {
                width: parent.width
                text: root.content
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                font.weight: Theme.regular
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
