import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Workspace

// The section "home": the portal's three totals, the feed of recent additions, and for
// administrators "Проверить обновления" with the loading overlay over the whole window while the
// check runs.
SectionScreen {
    id: root

    readonly property alias summary: summary

    actionText: "Проверить обновления"
    actionIcon: "arrow-clockwise"
    actionShown: updates.allowed
    onActionClicked: updates.check()

    HomeSummary {
        id: summary
    }
    UpdateCheck {
        id: updates
        role: root.navigation ? root.navigation.role : ""
    }
    LoadingOverlay {
        objectName: "updateOverlay"
        parent: root.Window.contentItem
        visible: updates.running
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 25

        RowLayout {
            Layout.fillWidth: true
            spacing: 20.5

            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: "Всего сотрудников"
                value: summary.employees
                iconName: "users"
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: "Всего отделов"
                value: summary.departments
                iconName: "building-apartment"
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: "Всего новостей"
                value: summary.news
                iconName: "newspaper"
            }
        }

        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 25

                PanelHeading {
                    title: summary.feedHeading
                    iconName: "bell"
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ScrollList {
                        objectName: "feed"
                        anchors.fill: parent
                        spacing: 10
                        model: summary.feed
                        Accessible.name: summary.feedHeading

                        delegate: ActivityRow {
                            width: ListView.view.width
                        }
                    }
                    EmptyState {
                        objectName: "feedEmpty"
                        anchors.fill: parent
                        visible: summary.feed.count === 0
                        message: "Нет новых обновлений"
                    }
                }
            }
        }
    }
}
