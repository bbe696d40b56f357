import QtQuick
import Veltan.Ui

// Overlapping 20 px circles of the first members, the earlier ones on top, and a "+N" pill.
// Inputs: letters, extra ("" or "+N").
Row {
    id: root

    property var letters: []
    property string extra

    spacing: -6

    Repeater {
        model: root.letters
        delegate: Rectangle {
            required property int index
            required property string modelData
            z: root.letters.length - index + 1
            width: 20
            height: 20
            radius: 10
            color: Theme.quietSurface
            border.width: 1
            border.color: Theme.panelBorder

            ThemeText {
                anchors.centerIn: parent
                text: parent.modelData
                font.pixelSize: Theme.textXs
            }
        }
    }
    Rectangle {
        objectName: "extraPill"
        visible: root.extra !== ""
        z: 0
        width: Math.max(20, extraText.implicitWidth + 8)
        height: 20
        radius: 10
        color: Theme.quietSurface
        border.width: 1
        border.color: Theme.panelBorder

        ThemeText {
            id: extraText
            anchors.centerIn: parent
            text: root.extra
            font.pixelSize: Theme.textXs
        }
    }
}
