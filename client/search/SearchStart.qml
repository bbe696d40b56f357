import QtQuick
import Veltan.Ui

// Nothing listed yet (or nothing found): a large magnifying glass, "Начните поиск" and how to
// start, centred in the space given.
Item {
    Column {
        anchors.centerIn: parent
        width: parent.width

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "magnifying-glass"
            size: 60
            color: Theme.textSecondary
        }
        Item {
            width: 1
            height: 20
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Начните поиск"
            font.weight: Theme.regular
        }
        Item {
            width: 1
            height: 10
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Введите запрос в поле поиска выше, чтобы найти сотрудников, новости, статьи"
            color: Theme.textSecondary
            font.pixelSize: Theme.textXs
            font.weight: Theme.regular
        }
    }
}
