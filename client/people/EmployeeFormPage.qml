import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org
import Veltan.People

// The employee form, in place of the directory: personal information, the security panel (the
// password when creating; for an administrator editing, "Изменить пароль"), role and department.
// While the directory's request runs the loading overlay covers the whole window.
// Inputs: form (EmployeeForm), maySetPassword, busy. Outputs: closed() ("Назад", "Отменить",
// after the window's question when the form holds changes), submitted().
FormPage {
    id: root

    property EmployeeForm form
    property bool maySetPassword

    signal submitted

    DepartmentListViewer {}

    saveText: root.form.creating ? "Создать" : "Сохранить"
    canSave: root.form.canSave
    modified: !!root.form && root.form.modified
    footerSpacing: 20
    onSaveClicked: root.submitted()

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
                    title: "Личная информация"
                    iconName: "user"
                }
                Rectangle {
                    width: 39
                    height: 39
                    radius: 19.5
                    color: Theme.quietSurface

                    ThemeText {
                        objectName: "initial"
                        anchors.centerIn: parent
                        text: root.form.initial
                        color: Theme.textSecondary
                        font.pixelSize: 17
                    }
                }
                Rule {
                    Layout.fillWidth: true
                }
                ScrollArea {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Column {
                        width: parent.width
                        spacing: 10.25

                        Row {
                            width: parent.width
                            spacing: 15

                            LabelledTextField {
                                objectName: "name"
                                width: (parent.width - 15) / 2
                                caption: "Имя"
                                placeholder: "Введите имя"
                                required: true
                                leftIconName: "identification-card"
                                value: root.form.name
                                error: root.form.nameError
                                onEdited: text => root.form.name = text
                                onSubmitted: save.trigger()
                            }
                            LabelledTextField {
                                objectName: "surname"
                                width: (parent.width - 15) / 2
                                caption: "Фамилия"
                                placeholder: "Введите фамилию"
                                required: true
                                leftIconName: "identification-card"
                                value: root.form.surname
                                error: root.form.surnameError
                                onEdited: text => root.form.surname = text
                                onSubmitted: save.trigger()
                            }
                        }
                        LabelledTextField {
                            objectName: "patronymic"
                            width: parent.width
                            caption: "Отчество"
                            placeholder: "Введите отчество"
                            leftIconName: "identification-card"
                            value: root.form.patronymic
                            error: root.form.patronymicError
                            onEdited: text => root.form.patronymic = text
                            onSubmitted: save.trigger()
                        }
                        LabelledTextField {
                            objectName: "position"
                            width: parent.width
                            caption: "Должность"
                            placeholder: "Введите должность"
                            required: true
                            leftIconName: "suitcase"
                            value: root.form.position
                            onEdited: text => root.form.position = text
                            onSubmitted: save.trigger()
                        }
                        LabelledTextField {
                            objectName: "email"
                            width: parent.width
                            caption: "Почта"
                            placeholder: "Введите почту"
                            required: true
                            leftIconName: "envelope"
                            value: root.form.email
                            error: root.form.emailError
                            onEdited: text => root.form.email = text
                            onSubmitted: save.trigger()
                        }
                        LabelledTextField {
                            id: phone
                            objectName: "phone"
                            width: parent.width
                            caption: "Телефон"
                            placeholder: "Введите телефон"
                            leftIconName: "phone"
                            value: root.form.phone
                            onEdited: text => root.form.editPhone(text, backspace.backspace)
                            onSubmitted: save.trigger()
                        }
                        BackspaceWatch {
                            id: backspace
                            target: phone
                        }
                        LabelledTextField {
                            objectName: "address"
                            width: parent.width
                            caption: "Адрес"
                            placeholder: "Введите адрес"
                            leftIconName: "map-pin"
                            value: root.form.address
                            onEdited: text => root.form.address = text
                            onSubmitted: save.trigger()
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 270
            Layout.minimumWidth: 270
            Layout.fillHeight: true
            spacing: 20

            Panel {
                objectName: "newPasswordPanel"
                Layout.fillWidth: true
                implicitHeight: newPassword.implicitHeight + 40
                visible: root.form.creating

                ColumnLayout {
                    id: newPassword
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 20

                    PanelHeading {
                        title: "Безопасность"
                        iconName: "shield"
                    }
                    LabelledTextField {
                        objectName: "password"
                        Layout.fillWidth: true
                        caption: "Пароль сотрудника"
                        placeholder: "Введите пароль"
                        required: true
                        leftIconName: "lock"
                        rightIconName: root.form.passwordShown ? "eye-slash" : "eye"
                        rightIconLabel: root.form.passwordShown ? "Скрыть пароль"
                                                                : "Показать пароль"
                        password: !root.form.passwordShown
                        value: root.form.password
                        error: root.form.passwordError
                        onEdited: text => root.form.password = text
                        onRightIconPressed: root.form.passwordShown = !root.form.passwordShown
                        onSubmitted: save.trigger()
                    }
                    SmallButton {
                        objectName: "generatePassword"
                        Layout.fillWidth: true
                        padded: false
                        text: "Сгенерировать пароль"
                        onClicked: root.form.generatePassword()
                    }
                }
            }
            PasswordPanel {
                objectName: "resetPasswordPanel"
                Layout.fillWidth: true
                visible: !root.form.creating && root.maySetPassword
                onChangeClicked: passwordDialog.shown = true
            }
            Panel {
                Layout.fillWidth: true
                implicitHeight: other.implicitHeight + 40

                ColumnLayout {
                    id: other
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 20

                    PanelHeading {
                        title: "Прочая информация"
                        iconName: "info"
                    }
                    DropdownSelector {
                        objectName: "role"
                        Layout.fillWidth: true
                        selectedLabel: root.form.roleLabel
                        options: root.form.roleOptions
                        onChosen: option => root.form.role = option.code
                    }
                    Rule {
                        Layout.fillWidth: true
                    }
                    DropdownSelector {
                        objectName: "department"
                        Layout.fillWidth: true
                        selectedLabel: root.form.departmentLabel
                        options: root.form.departmentOptions
                        onChosen: option => root.form.departmentId = option.code
                    }
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    PasswordDialog {
        id: passwordDialog
        objectName: "passwordDialog"
        adminMode: true
        accountId: root.form.accountId
    }
}
