import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Files

// The running downloads of the files screen, one line each: the file's name, the bar, bytes so
// far of how many and the speed, and "Отменить". Input: downloads (FileLibrary.downloads); shown
// only while one runs.
Rectangle {
    id: root

    property var downloads

    visible: downloads && downloads.count > 0
    implicitHeight: lines.implicitHeight + 30
    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder
    radius: 15

    ColumnLayout {
        id: lines
        anchors.fill: parent
        anchors.margins: 15
        anchors.leftMargin: 20
        spacing: 10

        PanelHeading {
            title: "Скачивание"
            iconName: "download-simple"
        }
        Repeater {
            model: root.downloads

            delegate: RowLayout {
                id: line

                required property int index
                required property string title
                required property real fraction
                required property string bytesText
                required property string speedText

                Layout.fillWidth: true
                spacing: 15

                ThemeText {
                    Layout.preferredWidth: 260
                    text: line.title || "Файл"
                    elide: Text.ElideMiddle
                }
                TransferBar {
                    Layout.fillWidth: true
                    fraction: line.fraction
                }
                ThemeText {
                    objectName: "downloadBytes"
                    Layout.preferredWidth: 230
                    text: line.bytesText + " · " + line.speedText
                    color: Theme.textSecondary
                    font.weight: Theme.regular
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideLeft
                }
                SmallButton {
                    text: "Отменить"
                    iconName: "x"
                    Accessible.name: "Отменить скачивание " + line.title
                    onClicked: root.downloads.cancel(line.index)
                }
            }
        }
    }
}
