import QtQuick
import Veltan.Ui

// A card's meta line: the category badge (when there is a label), the date in the numeric
// format and a push pin for a pinned publication. Inputs: categoryLabel, date, pinned.
Row {
    id: root

    property string categoryLabel
    property string date
    property bool pinned

    spacing: 10

    CategoryBadge {
        visible: root.categoryLabel !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: root.categoryLabel
        maximumWidth: 200
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: Dates.numericDate(root.date)
        font.pixelSize: Theme.textXs
        color: Theme.textSecondary
    }
    Icon {
        visible: root.pinned
        anchors.verticalCenter: parent.verticalCenter
        name: "push-pin"
        size: 16
    }
}
