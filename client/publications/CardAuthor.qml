import QtQuick
import Veltan.Ui

// A person icon and the author's name, grey. Input: name.
Row {
    id: root

    property string name

    spacing: 5

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: "user"
        size: 18
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        font.pixelSize: 13
        color: Theme.textSecondary
        elide: Text.ElideRight
        width: Math.min(implicitWidth, root.width > 0 ? root.width - 23 : implicitWidth)
    }
}
