import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session

// Stand-in for the employee details view until it can be shown here: the employee's name and
// position under "Назад". Input: path (GET /employees/{id}). Output: closed().
Item {
    id: root

    property string path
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
                    text: root.loaded ? String(record.data.fullName || "") : ""
                    font.pixelSize: Theme.text2xl
                    font.weight: Theme.semibold
                    elide: Text.ElideRight
                }
                ThemeText {
                    width: parent.width
                    text: root.loaded ? String(record.data.position || "") : ""
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
        }
    }
}
