import QtQuick
import Veltan.Ui

// The search of the current query failed after its retries: a warning sign and the failure with
// its reason, centred in the space given — unlike "Начните поиск", which means nothing was found.
// Input: text ("Не удалось выполнить поиск. " and the reason).
Item {
    id: root

    property string text

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 20

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "x-circle"
            size: 60
            color: Theme.error
        }
        ThemeText {
            objectName: "failureText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.text
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.text
        }
    }
}
