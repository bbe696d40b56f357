import QtQuick
import Veltan.Ui

// Text in the client's typeface: white, 14 px, with the line height of its size from the
// scale. Set font.pixelSize, font.weight and color as the screen needs; not selectable.
// Plain text unless a screen sets textFormat itself: most of what is shown comes from the portal,
// and a title that looks like HTML must read as typed, never fetch an image or turn bold.
//
//   ThemeText { text: "Вход в систему"; font.pixelSize: Theme.textBase; font.weight: Theme.semibold }
Text {
    textFormat: Text.PlainText
    color: Theme.textPrimary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm
    font.weight: Theme.medium
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.lineHeight(font.pixelSize)
}
