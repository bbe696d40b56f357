import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.People

// "Смена пароля": the own password (old one required) or, with adminMode and an account id, an
// employee's password set by an administrator. It opens empty and hidden, and closes itself
// after a success; with something typed, closing asks the window's question first.
// Inputs: shown, adminMode, accountId. Output: closeRequested().
PeopleDialog {
    id: root

    property alias adminMode: change.adminMode
    property alias accountId: change.accountId
    readonly property alias change: change

    title: "Смена пароля"
    iconName: "shield"
    minimumWidth: 342
    onShownChanged: if (shown) change.reset()
    onCloseRequested: LeaveGuard.leave(() => root.shown = false)

    PasswordChange {
        id: change
        onDone: root.shown = false
    }
    UnsavedWork {
        changed: root.shown && change.modified && !change.busy
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 302
        spacing: 15

        LabelledTextField {
            objectName: "oldPassword"
            Layout.fillWidth: true
            visible: change.ownMode
            caption: "Старый пароль"
            placeholder: "Старый пароль"
            leftIconName: "lock"
            rightIconName: change.oldShown ? "eye-slash" : "eye"
            rightIconLabel: change.oldShown ? "Скрыть пароль" : "Показать пароль"
            password: !change.oldShown
            value: change.oldPassword
            error: change.oldRed
            onEdited: text => change.oldPassword = text
            onRightIconPressed: change.oldShown = !change.oldShown
            onSubmitted: send.trigger()
        }
        LabelledTextField {
            objectName: "newPassword"
            Layout.fillWidth: true
            caption: "Новый пароль"
            placeholder: "Новый пароль"
            leftIconName: "lock"
            rightIconName: change.newShown ? "eye-slash" : "eye"
            rightIconLabel: change.newShown ? "Скрыть пароль" : "Показать пароль"
            password: !change.newShown
            value: change.newPassword
            error: change.newRed
            onEdited: text => change.newPassword = text
            onRightIconPressed: change.newShown = !change.newShown
            onSubmitted: send.trigger()
        }
        LabelledTextField {
            objectName: "confirmation"
            Layout.fillWidth: true
            caption: "Подтвердите пароль"
            placeholder: "Подтверждение пароля"
            leftIconName: "lock"
            rightIconName: change.confirmationShown ? "eye-slash" : "eye"
            rightIconLabel: change.confirmationShown ? "Скрыть пароль" : "Показать пароль"
            password: !change.confirmationShown
            value: change.confirmation
            error: change.confirmationRed
            onEdited: text => change.confirmation = text
            onRightIconPressed: change.confirmationShown = !change.confirmationShown
            onSubmitted: send.trigger()
        }
    }
    GradientButton {
        id: send
        objectName: "submit"
        Layout.fillWidth: true
        text: "Сменить пароль"
        enabled: change.canSubmit
        onClicked: change.submit()
    }

    // Over the whole panel, its padding included.
    LoadingOverlay {
        parent: root.background ? root.background.parent : null
        radius: 15
        visible: change.busy
    }
}
