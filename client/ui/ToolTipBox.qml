import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// A tool tip in the panel look: the whole of a text that its place cuts short, above the item it
// belongs to, wrapped at 400 px, as plain text. The owner decides when it shows.
// Inputs: shown, text.
T.ToolTip {
    id: root

    property bool shown: false

    visible: shown
    x: 0
    y: -implicitHeight - 6
    padding: 8
    margins: 6
    closePolicy: T.Popup.NoAutoClose
    implicitWidth: Math.min(400, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: label.implicitHeight + topPadding + bottomPadding

    contentItem: ThemeText {
        id: label
        objectName: "toolTipText"
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.textXs
    }
    background: Rectangle {
        color: Theme.panel
        border.width: 1
        border.color: Theme.panelBorder
        radius: 7.5
    }
}
