import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// The list panel: "Отделы" and the department cards, the selected one unfolded.
Panel {
    id: root

    property OrgStructure screen

    ColumnLayout {
        anchors.fill: parent
        spacing: 25

        PanelHeading {
            title: "Отделы"
            iconName: "building-apartment"
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ScrollList {
                objectName: "departmentList"
                anchors.fill: parent
                spacing: 15
                model: root.screen.departments
                Accessible.name: "Отделы"

                delegate: DepartmentCard {
                    width: ListView.view.width
                    screen: root.screen
                }
            }
            ThemeText {
                objectName: "listEmpty"
                anchors.centerIn: parent
                visible: root.screen.departments.count === 0
                text: "Нет отделов"
                color: Theme.textSecondary
            }
        }
    }
}
