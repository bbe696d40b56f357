import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// The frame of every form that takes a screen's place: "Назад" at the top, the form's own body,
// a rule, "Отменить" and the save button at the bottom; the window's question before changes are
// left unsaved, and the loading overlay over the whole window while the form saves.
// Inputs: the body (children, filling the space between), saveText, canSave, modified, busy,
// footerSpacing (between the body, the rule and the buttons), overlayName.
// Outputs: closed() ("Назад" or "Отменить", after the question when the form holds changes),
// saveClicked().
//
//   FormPage {
//       saveText: "Сохранить"; canSave: form.canSave; modified: form.modified; busy: form.busy
//       onClosed: screen.closeForm(); onSaveClicked: form.save()
//       RowLayout { anchors.fill: parent; … }
//   }
Item {
    id: root

    default property alias body: bodySlot.data
    property string saveText
    property bool canSave: false
    property bool modified: false
    property bool busy: false
    property int footerSpacing: 25
    property string overlayName: "formOverlay"

    signal closed
    signal saveClicked

    UnsavedWork {
        changed: root.modified && !root.busy
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 25

        OutlineButton {
            objectName: "backButton"
            text: "Назад"
            iconName: "arrow-left"
            onClicked: LeaveGuard.leave(() => root.closed())
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: root.footerSpacing

            Item {
                id: bodySlot
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Rule {
                Layout.fillWidth: true
            }
            RowLayout {
                Layout.fillWidth: true

                OutlineButton {
                    objectName: "cancelButton"
                    text: "Отменить"
                    iconName: "x"
                    onClicked: LeaveGuard.leave(() => root.closed())
                }
                Item {
                    Layout.fillWidth: true
                }
                GradientButton {
                    objectName: "saveButton"
                    text: root.saveText
                    iconName: "check"
                    enabled: root.canSave
                    onClicked: root.saveClicked()
                }
            }
        }
    }

    LoadingOverlay {
        objectName: root.overlayName
        parent: root.Window.contentItem
        visible: root.busy
    }
}
