import QtQuick
import Veltan.Ui

// Nothing to show: a sad face (60 px, regular weight) and the message under it, grey, centred in
// the space it is given. Input: message.
Item {
    id: root

    property string message

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 10

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "smiley-sad"
            weight: "regular"
            size: 60
            color: Theme.textSecondary
        }
        ThemeText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.message
            color: Theme.textSecondary
        }
    }
}
