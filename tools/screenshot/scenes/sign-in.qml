// size: 1200x800
import QtQuick
import Veltan.Session

// The sign-in page at first start: empty form, "Войти" disabled.
Item {
    SignInPage {
        anchors.fill: parent
    }
}
