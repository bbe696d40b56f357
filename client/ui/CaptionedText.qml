import QtQuick
import Veltan.Ui

// A white 14 px caption above a grey text (13 px unless set), 5 px apart, the text wrapping.
// Inputs: caption, text, textSize.
Column {
    id: root

    property string caption
    property string text
    property int textSize: 13

    spacing: 5

    ThemeText {
        width: root.width
        text: root.caption
        wrapMode: Text.Wrap
    }
    ThemeText {
        width: root.width
        text: root.text
        color: Theme.textSecondary
        font.pixelSize: root.textSize
        wrapMode: Text.Wrap
    }
}
