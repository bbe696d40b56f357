import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Workspace
import Veltan.Org

// The section "companies": the departments at the left, each unfolding to its head and first
// members, the selected department's details at the right. The department form replaces the
// whole screen while it is open.
Item {
    id: root

    property WorkspaceNavigation navigation
    readonly property alias screen: org

    OrgStructure {
        id: org
    }

    SectionScreen {
        anchors.fill: parent
        visible: org.form === ""
        navigation: root.navigation
        actionText: "Добавить отдел"
        actionIcon: "plus"
        actionShown: org.canAdd
        onActionClicked: org.openCreate()

        RowLayout {
            anchors.fill: parent
            spacing: 20

            DepartmentListPanel {
                Layout.preferredWidth: 275
                Layout.fillHeight: true
                screen: org
            }
            DepartmentDetails {
                Layout.fillWidth: true
                Layout.fillHeight: true
                screen: org
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: org.form !== ""
        sourceComponent: DepartmentFormView {
            screen: org
        }
    }

    ConfirmDialog {
        objectName: "deleteDialog"
        shown: org.deleteAsked
        busy: org.deleting
        title: "Подтвердите удаление"
        iconName: "trash"
        description: "Вы уверены что хотите удалить этот отдел?"
        confirmText: "Удалить"
        cancelText: "Отменить"
        onConfirmed: org.confirmDelete()
        onCancelled: org.cancelDelete()
    }
}
