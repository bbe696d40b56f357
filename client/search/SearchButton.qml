import QtQuick
import Veltan.Ui

// "Найти": 35 px high, 7.5 px corners, the accent gradient, a magnifying glass and the white
// semibold title 10 px apart; glowing under the pointer; disabled at 60 % without a hand cursor.
ButtonBase {
    id: root

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: 35
    leftPadding: 10
    rightPadding: 10
    focusRadius: 7.5
    text: "Найти"
    opacity: enabled ? 1 : Theme.disabledOpacity
    Behavior on opacity {
        NumberAnimation { duration: Theme.transitionMs }
    }

    background: Item {
        AccentGlow {
            anchors.fill: parent
            radius: 7.5
            shown: root.enabled && root.hovered
        }
        Rectangle {
            anchors.fill: parent
            radius: 7.5
            gradient: Theme.accentGradient
        }
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 10

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "magnifying-glass"
                size: 18
                color: Theme.textPrimary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font.weight: Theme.semibold
            }
        }
    }
}
