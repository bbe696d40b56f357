import QtQuick
import Veltan.Ui

// Text in the client's typeface: white, 14 px, with the line height of its size from the
// scale. Set font.pixelSize, font.weight and color as the screen needs; not selectable.
//
//   ThemeText { text: "Вход в систему"; font.pixelSize: Theme.textBase; font.weight: Theme.semibold }
Text {
    color: Theme.textPrimary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm
    font.weight: Theme.medium
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.lineHeight(font.pixelSize)
}
