import QtQuick
import Veltan.Ui

// A file's extension, upper-cased, in a light blue badge as wide as its text. Input: text.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8
    radius: 5
    color: Theme.badgeBackground

    ThemeText {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: Theme.badgeText
        font.pixelSize: Theme.textXs
        font.weight: Theme.semibold
    }
}
