import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// A total in a tile: a 50 px square with a 32 px icon, then the caption above the value, both
// cut with an ellipsis. Tiles in a row share it equally, 20.5 px apart (give each
// Layout.fillWidth and the same Layout.preferredWidth). Inputs: caption, value, iconName.
Rectangle {
    id: root

    property string caption
    property string value
    property string iconName

    // The vertical padding follows the window height, as the tiles did in the browser.
    readonly property real verticalPadding: (Window.height > 0 ? Window.height : 0) * 0.03125

    implicitHeight: Math.max(100, row.implicitHeight + 2 * verticalPadding)
    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder
    radius: 15

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 15

        Rectangle {
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            radius: 12.5
            color: "#141B34"

            Icon {
                anchors.centerIn: parent
                name: root.iconName
                size: 32
                color: "#4B63C2"
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            ThemeText {
                width: parent.width
                text: root.caption
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: root.value
                font.pixelSize: Theme.text2xl
                font.weight: Theme.semibold
                elide: Text.ElideRight
            }
        }
    }
}
