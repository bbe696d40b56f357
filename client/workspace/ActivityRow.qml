import QtQuick
import Veltan.Ui

// One item of the home feed, 86 px high: the kind's icon square, then the item title (white),
// the sentence (grey 12 px semibold, never cut) and the date with a clock icon, spread over the
// row's height. Inputs: the roles of the feed model it shows.
Item {
    id: root

    required property string title
    required property string sentence
    required property string date
    required property string icon
    required property color squareColor
    required property color iconColor

    implicitHeight: 86

    Rectangle {
        id: square
        x: 10
        y: 10
        width: 30
        height: 30
        radius: 7.5
        color: root.squareColor

        Icon {
            anchors.centerIn: parent
            name: root.icon
            size: 18
            color: root.iconColor
        }
    }

    Item {
        anchors.left: square.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10

        ThemeText {
            anchors.top: parent.top
            width: parent.width
            text: root.title
            elide: Text.ElideRight
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: root.sentence
            color: Theme.textSecondary
            font.pixelSize: Theme.textXs
            font.weight: Theme.semibold
            wrapMode: Text.Wrap
        }
        Row {
            anchors.bottom: parent.bottom
            spacing: 5

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "clock"
                size: 18
                color: Theme.textSecondary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.date
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
            }
        }
    }
}
