import QtQuick
import Veltan.Ui

// A publication's category as a light pill: as wide as its text but never wider than
// maximumWidth (its container's width unless set), on one line, cut with an ellipsis.
// Inputs: text, maximumWidth.
Rectangle {
    id: root

    property string text
    property real maximumWidth: parent ? parent.width : label.implicitWidth + 16

    implicitWidth: Math.min(label.implicitWidth + 16, maximumWidth)
    implicitHeight: label.implicitHeight + 8
    radius: 5
    color: Theme.badgeBackground

    ThemeText {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        text: root.text
        color: Theme.badgeText
        font.pixelSize: Theme.textXs
        font.weight: Theme.semibold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
