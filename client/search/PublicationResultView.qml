import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session

// Stand-in for the publication view until it can be shown here: the title and date under
// "Назад". Inputs: path (GET /news/{id} or /knowledge/{id}), withPreview. Output: closed().
Item {
    id: root

    property string path
    property bool withPreview: false
    readonly property bool loaded: record.hasData && record.data !== null

    signal closed

    ScreenQuery {
        id: record
        path: root.path
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 25

        OutlineButton {
            objectName: "backButton"
            text: "Назад"
            iconName: "arrow-left"
            onClicked: root.closed()
        }
        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                anchors.fill: parent
                spacing: 10

                ThemeText {
                    width: parent.width
                    text: root.loaded ? String(record.data.title || "") : ""
                    font.pixelSize: Theme.text2xl
                    font.weight: Theme.semibold
                    elide: Text.ElideRight
                }
                ThemeText {
                    width: parent.width
                    text: root.loaded ? Dates.longDate(String(record.data.createdAt || "")) : ""
                    color: Theme.textSecondary
                }
            }
        }
    }
}
