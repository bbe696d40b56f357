import QtQuick
import Veltan.Ui

// A round badge with a person's initial. Inputs: letter, size, color, pixelSize.
Rectangle {
    id: root

    property string letter
    property int size: 30
    property int pixelSize: Theme.textXs

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: Theme.quietSurface

    ThemeText {
        anchors.centerIn: parent
        text: root.letter
        font.pixelSize: root.pixelSize
        font.weight: Theme.semibold
    }
}
