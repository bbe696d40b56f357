import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Publications

// "Информация о статье" of the publication form: category, author and date as they will be
// published. Input: form (PublicationForm).
Panel {
    id: root

    property PublicationForm form

    implicitHeight: Math.min(203, info.implicitHeight + 40)
    clip: true

    ColumnLayout {
        id: info
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 11

        PanelHeading {
            title: "Информация о статье"
            iconName: "info"
        }
        Repeater {
            model: [
                {"caption": "Категория", "value": form.categoryLabel},
                {"caption": "Автор", "value": form.authorText},
                {"caption": "Дата публикации", "value": Dates.numericDate(form.date)}
            ]

            Column {
                required property var modelData
                Layout.fillWidth: true
                spacing: 6

                ThemeText {
                    text: parent.modelData.caption
                    font.pixelSize: Theme.textXs
                    color: Theme.textSecondary
                }
                ThemeText {
                    width: parent.width
                    text: parent.modelData.value
                    font.pixelSize: Theme.textSm
                    elide: Text.ElideRight
                }
            }
        }
    }
}
