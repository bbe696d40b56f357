import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.People

// One employee read-only, with the business card: "Назад", the personal information with the
// edit and delete buttons for those allowed, "Сохранить визитку" and "QR-код визитки", and the
// account information. The opener decides what edit and delete do; without a delete action
// (editAvailable / deleteAvailable false) its button is not shown.
// Inputs: details (EmployeeDetails), editAvailable, deleteAvailable, deletePending (the opener
// waits for the confirmation), deleteBusy (the opener's DELETE runs). Outputs: closed(), editRequested(), deleteRequested(),
// deleteConfirmed(), deleteCancelled().
Item {
    id: root

    property EmployeeDetails details
    property bool editAvailable: false
    property bool deleteAvailable: false
    property bool deletePending: false
    property bool deleteBusy: false
    property bool qrShown: false

    signal closed
    signal editRequested
    signal deleteRequested
    signal deleteConfirmed
    signal deleteCancelled

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 25

        OutlineButton {
            objectName: "backButton"
            text: "Назад"
            iconName: "arrow-left"
            onClicked: root.closed()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 20

            PersonalInfoPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                details: root.details

                headerActions: [
                    SmallButton {
                        objectName: "editButton"
                        visible: root.editAvailable && root.details && root.details.canEdit
                        text: "Редактировать"
                        iconName: "note-pencil"
                        onClicked: root.editRequested()
                    },
                    SmallButton {
                        objectName: "deleteButton"
                        visible: root.deleteAvailable && root.details && root.details.canDelete
                        text: "Удалить"
                        iconName: "trash"
                        onClicked: root.deleteRequested()
                    }
                ]
                footerActions: [
                    SmallButton {
                        objectName: "saveCardButton"
                        text: "Сохранить визитку"
                        iconName: "download-simple"
                        onClicked: root.details.saveCard()
                    },
                    SmallButton {
                        objectName: "qrButton"
                        text: "QR-код визитки"
                        iconName: "qr-code"
                        onClicked: root.qrShown = true
                    }
                ]
            }
            ColumnLayout {
                Layout.fillWidth: false
                Layout.preferredWidth: 270
                Layout.minimumWidth: 270
                Layout.fillHeight: true
                spacing: 20

                AccountPanel {
                    Layout.fillWidth: true
                    details: root.details
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    QrDialog {
        objectName: "qrDialog"
        shown: root.qrShown
        cardText: root.details ? root.details.cardText : ""
        onCloseRequested: root.qrShown = false
    }
    ConfirmDialog {
        objectName: "deleteDialog"
        shown: root.deletePending
        busy: root.deleteBusy
        title: "Подтвердите удаление"
        iconName: "trash"
        description: "Вы уверены что хотите удалить этого сотрудника?"
        confirmText: "Удалить"
        cancelText: "Отменить"
        onConfirmed: root.deleteConfirmed()
        onCancelled: root.deleteCancelled()
    }
}
