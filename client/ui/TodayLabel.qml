import QtQuick
import Veltan.Ui

// A calendar icon and today's date ("Среда, 5 марта 2025 г."), grey. Written when the screen
// is drawn; nothing refreshes it.
Row {
    spacing: 5

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: "calendar"
        size: 18
        color: Theme.textSecondary
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: Dates.today()
        color: Theme.textSecondary
    }
}
