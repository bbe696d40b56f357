import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// The bar above a list: a 65 px panel holding a search field and drop-down selectors side by
// side, 10 px apart. Give the search field Layout.fillWidth.
//
//   FilterBar { SearchField { Layout.fillWidth: true … } DropdownSelector { … } }
Rectangle {
    id: root

    default property alias content: row.data

    implicitHeight: 65
    radius: 15
    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 15
        spacing: 10
    }
}
