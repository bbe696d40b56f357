import QtQuick
import Veltan.Ui

// A panel of a section screen: #0C111F, 1 px #2B3248 border, 15 px corners, 20 px inside.
// Children go into the padded inner area.
//
//   Panel { ColumnLayout { anchors.fill: parent; spacing: 25; PanelHeading { … } … } }
Rectangle {
    id: root

    default property alias content: inner.data
    property real padding: 20
    readonly property alias inner: inner

    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder
    radius: 15

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: root.padding
    }
}
