// size: 1200x800
import QtQuick
import Veltan.Session

// The sign-in page while typing: a bad e-mail in error, the password shown, "Запомнить меня"
// ticked.
Item {
    SignInPage {
        anchors.fill: parent
        Component.onCompleted: {
            form.address = "https://portal.veltan.ru"
            form.email = "anna.sokolova@veltan"
            form.password = "Veltan-2025"
            form.passwordShown = true
            form.remember = true
        }
    }
}
