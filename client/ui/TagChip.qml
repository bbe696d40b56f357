import QtQuick
import Veltan.Ui

// A tag as an outlined chip reading "#" and the tag, white 12 px semibold, on one line, cut with
// an ellipsis at maximumWidth (72.5 px unless set). Inputs: text, maximumWidth.
Rectangle {
    id: root

    property string text
    property real maximumWidth: 72.5

    implicitWidth: Math.min(label.implicitWidth + 16, maximumWidth)
    implicitHeight: label.implicitHeight + 8
    radius: 7.5
    color: "transparent"
    border.width: 1
    border.color: Theme.smallButtonBorder

    ThemeText {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        text: "#" + root.text
        font.pixelSize: Theme.textXs
        font.weight: Theme.semibold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
