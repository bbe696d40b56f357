import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// The department form in place of the organisation screen: name, head and members at the left,
// the live summary at the right, "Отменить" and the save button at the bottom.
FormPage {
    id: root

    property OrgStructure screen
    readonly property alias form: form

    saveText: form.saveText
    canSave: form.canSave
    modified: form.modified
    busy: form.saving
    overlayName: "savingOverlay"
    onClosed: root.screen.closeForm()
    onSaveClicked: form.save()

    DepartmentForm {
        id: form
        Component.onCompleted: root.screen.prepareForm(form)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 20

        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 20

                PanelHeading {
                    title: "Основная информация"
                    iconName: "file-text"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 15
                    z: 1

                    LabelledTextField {
                        objectName: "nameField"
                        Layout.fillWidth: true
                        caption: "Название отдела"
                        required: true
                        placeholder: "Введите название отдела"
                        maximumLength: form.nameFieldLength
                        value: form.name
                        error: form.nameInvalid
                        onEdited: text => form.setName(text)
                    }
                    HeadPicker {
                        objectName: "headPicker"
                        Layout.fillWidth: true
                        z: 2
                        form: form
                    }
                    MemberPicker {
                        objectName: "memberPicker"
                        Layout.fillWidth: true
                        form: form
                    }
                    ChosenMembers {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        form: form
                    }
                }
            }
        }

        DepartmentSummary {
            Layout.alignment: Qt.AlignTop
            Layout.minimumWidth: 270
            Layout.preferredWidth: Math.max(270, parent.width * 0.3)
            form: form
        }
    }
}
