import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session
import Veltan.Workspace
import Veltan.Org
import Veltan.People

// The section "users": the employee directory, or in its place the employee form or the details
// view of one employee.
Item {
    id: root

    property WorkspaceNavigation navigation
    readonly property alias directory: directory

    DepartmentListViewer {}
    EmployeeDirectory {
        id: directory
        viewerRole: Session.role
        viewerId: Session.id
    }

    SectionScreen {
        anchors.fill: parent
        visible: directory.view === "list"
        navigation: root.navigation
        title: "Сотрудники"
        subtitle: "Профили сотрудников, информация, визитки"
        actionText: "Добавить сотрудника"
        actionIcon: "plus"
        actionShown: directory.canCreate
        onActionClicked: directory.openCreate()

        ColumnLayout {
            anchors.fill: parent
            spacing: 25

            FilterBar {
                Layout.fillWidth: true

                SearchField {
                    objectName: "search"
                    Layout.fillWidth: true
                    placeholder: "Введите поисковый запрос..."
                    value: directory.searchText
                    onEdited: text => directory.searchText = text
                }
                DropdownSelector {
                    objectName: "departmentFilter"
                    selectedLabel: directory.departmentLabel
                    options: directory.departmentOptions
                    onChosen: option => directory.departmentId = option.code
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                EmployeeGrid {
                    objectName: "cards"
                    anchors.fill: parent
                    visible: directory.cards.count > 0
                    model: directory.cards
                    actionsColumn: directory.canCreate
                    onDetailsClicked: id => directory.openDetails(id)
                    onEditClicked: id => directory.openEdit(id)
                    onDeleteClicked: id => directory.askDelete(id)
                }
                EmptyState {
                    objectName: "empty"
                    anchors.fill: parent
                    visible: directory.cards.count === 0
                    message: "Ничего не найдено"
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: directory.view === "details"
        sourceComponent: EmployeeDetailsView {
            details: directory.details
            editAvailable: true
            deleteAvailable: true
            deletePending: directory.deleteAsked
            deleteBusy: directory.deleting
            onClosed: directory.closeDetails()
            onEditRequested: directory.editShown()
            onDeleteRequested: directory.deleteShown()
            onDeleteConfirmed: directory.confirmDelete()
            onDeleteCancelled: directory.cancelDelete()
        }
    }

    Loader {
        anchors.fill: parent
        active: directory.view === "create" || directory.view === "edit"
        sourceComponent: EmployeeFormPage {
            form: directory.form
            maySetPassword: directory.canSetPassword
            busy: directory.busy
            onClosed: directory.closeForm()
            onSubmitted: directory.submitForm()
        }
    }

    ConfirmDialog {
        objectName: "deleteDialog"
        shown: directory.deleteAsked && directory.view === "list"
        busy: directory.deleting
        title: "Подтвердите удаление"
        iconName: "trash"
        description: "Вы уверены что хотите удалить этого сотрудника?"
        confirmText: "Удалить"
        cancelText: "Отменить"
        onConfirmed: directory.confirmDelete()
        onCancelled: directory.cancelDelete()
    }
}
