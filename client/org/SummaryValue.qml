import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// A caption above a value in the form's summary. Inputs: caption, value.
Column {
    id: root

    property string caption
    property string value

    Layout.fillWidth: true

    ThemeText {
        text: root.caption
        color: Theme.textSecondary
        font.pixelSize: Theme.textXs
    }
    ThemeText {
        width: parent.width
        text: root.value
        elide: Text.ElideRight
    }
}
