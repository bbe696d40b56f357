import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// The department form in place of the organisation screen: name, head and members at the left,
// the live summary at the right, "Отменить" and the save button at the bottom.
Item {
    id: root

    property OrgStructure screen
    readonly property alias form: form

    DepartmentForm {
        id: form
        Component.onCompleted: root.screen.prepareForm(form)
    }
    UnsavedWork {
        changed: form.modified && !form.saving
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 25

        OutlineButton {
            objectName: "backButton"
            text: "Назад"
            iconName: "arrow-left"
            onClicked: LeaveGuard.leave(() => root.screen.closeForm())
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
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

        Rule {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true

            OutlineButton {
                objectName: "cancelButton"
                text: "Отменить"
                iconName: "x"
                onClicked: LeaveGuard.leave(() => root.screen.closeForm())
            }
            Item {
                Layout.fillWidth: true
            }
            GradientButton {
                objectName: "saveButton"
                text: form.saveText
                iconName: "check"
                enabled: form.canSave
                onClicked: form.save()
            }
        }
    }

    LoadingOverlay {
        objectName: "savingOverlay"
        parent: root.Window.contentItem
        visible: form.saving
    }
}
