// size: 1200x800
import QtQuick
import Veltan.Session

// The sign-in page as the window shows it at start.
Item {
    SignInPage {
        anchors.fill: parent
    }
}
