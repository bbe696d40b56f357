import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// The details panel: the selected department's name with the actions the user may take, its
// head and all its other members.
Panel {
    id: root

    property OrgStructure screen

    padding: 0

    EmptyState {
        objectName: "detailsEmpty"
        anchors.fill: parent
        visible: root.screen.selectedIndex < 0
        message: "Нет отделов"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.screen.selectedIndex >= 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 55
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 10

            ThemeText {
                objectName: "detailsName"
                Layout.fillWidth: true
                text: root.screen.selectedName
                elide: Text.ElideRight
            }
            SquareIconButton {
                objectName: "editButton"
                visible: root.screen.canEdit
                iconName: "pencil-simple"
                Accessible.name: "Редактировать отдел"
                onClicked: root.screen.openEdit()
            }
            SquareIconButton {
                objectName: "deleteButton"
                visible: root.screen.canDelete
                iconName: "trash"
                Accessible.name: "Удалить отдел"
                onClicked: root.screen.askDelete()
            }
        }
        Rule {
            Layout.fillWidth: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 20
            spacing: 20

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10

                ThemeText {
                    text: "Руководитель отдела:"
                }
                HeadCard {
                    objectName: "headCard"
                    Layout.fillWidth: true
                    visible: root.screen.hasHead
                    screen: root.screen
                }
                ThemeText {
                    objectName: "noHead"
                    visible: !root.screen.hasHead
                    text: "В отделе нет руководителя"
                    color: Theme.textSecondary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 10

                ThemeText {
                    text: "Сотрудники:"
                }
                ThemeText {
                    objectName: "noMembers"
                    visible: root.screen.noMembers
                    text: "В отделе нет сотрудников"
                    color: Theme.textSecondary
                }
                ScrollGrid {
                    objectName: "memberGrid"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: !root.screen.noMembers
                    columns: 2
                    gap: 15
                    cellContentHeight: 60
                    model: root.screen.members
                    Accessible.name: "Сотрудники отдела"

                    delegate: MemberCard {
                        width: GridView.view.cellWidth - 15
                    }
                }
            }
        }
    }
}
