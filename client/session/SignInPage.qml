import QtQuick
import Veltan.Ui
import Veltan.Session

// The sign-in page "/": the product header and the sign-in panel, centred in the window, with
// the loading overlay over everything while a sign-in runs. State and rules live in SignInForm.
Item {
    id: page

    // For tests and pictures of the page in a given state.
    readonly property alias form: form

    SignInForm {
        id: form
    }

    // The keyboard starts where the user has to type first.
    Component.onCompleted: {
        const fields = [addressField, emailField, passwordField]
        const firstEmpty = fields.find(field => field.value === "")
        ;(firstEmpty || fields[0]).focusInput()
    }

    Column {
        anchors.centerIn: parent
        spacing: 30

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            Rectangle {
                width: 60
                height: 60
                radius: 15
                gradient: Theme.accentGradient

                ThemeText {
                    anchors.centerIn: parent
                    text: "V"
                    font.pixelSize: Theme.text4xl
                    font.weight: Theme.bold
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                GradientText {
                    text: "CRM Вельтан"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text2xl
                    font.weight: Theme.semibold
                }
                ThemeText {
                    text: "Управление корпоративными ресурсами"
                    color: Theme.textSecondary
                }
            }
        }

        Rectangle {
            width: 450
            height: panelContent.height + 2 * 25
            radius: 15
            color: Theme.panel
            border.width: 1
            border.color: Theme.panelBorder

            Column {
                id: panelContent
                x: 25
                y: 25
                width: parent.width - 2 * 25
                spacing: 25

                Column {
                    width: parent.width
                    spacing: 5

                    ThemeText {
                        text: "Вход в систему"
                        font.pixelSize: Theme.textBase
                        font.weight: Theme.semibold
                    }
                    ThemeText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Введите ваши учетные данные для доступа к системе"
                        color: Theme.textSecondary
                    }
                }

                Column {
                    width: parent.width
                    spacing: 15

                    LabelledTextField {
                        id: addressField
                        objectName: "addressField"
                        width: parent.width
                        caption: "Адрес портала"
                        placeholder: "Введите адрес портала"
                        leftIconName: "globe"
                        value: form.address
                        error: form.addressError
                        onEdited: text => form.address = text
                        onSubmitted: signIn.trigger()
                    }
                    LabelledTextField {
                        id: emailField
                        objectName: "emailField"
                        width: parent.width
                        caption: "Почта"
                        placeholder: "Введите почту"
                        leftIconName: "envelope"
                        value: form.email
                        error: form.emailError
                        onEdited: text => form.email = text
                        onSubmitted: signIn.trigger()
                    }
                    LabelledTextField {
                        id: passwordField
                        objectName: "passwordField"
                        width: parent.width
                        caption: "Пароль"
                        placeholder: "Введите пароль"
                        leftIconName: "lock"
                        rightIconName: form.passwordShown ? "eye-slash" : "eye"
                        password: !form.passwordShown
                        value: form.password
                        error: form.passwordError
                        onEdited: text => form.password = text
                        rightIconLabel: form.passwordShown ? "Скрыть пароль" : "Показать пароль"
                        onRightIconPressed: form.passwordShown = !form.passwordShown
                        onSubmitted: signIn.trigger()
                    }

                    CheckBox {
                        objectName: "rememberBox"
                        text: "Запомнить меня"
                        checked: form.remember
                        onToggled: form.remember = checked
                        onSubmitted: signIn.trigger()
                    }

                    GradientButton {
                        id: signIn
                        objectName: "signInButton"
                        width: parent.width
                        text: "Войти"
                        enabled: form.canSubmit
                        onClicked: form.submit()
                    }
                }
            }
        }
    }

    // Made while a sign-in runs, so the page's first frame does not wait for it.
    Loader {
        objectName: "loadingOverlay"
        anchors.fill: parent
        z: 50
        active: form.loading
        visible: active
        sourceComponent: LoadingOverlay {}
    }
}
