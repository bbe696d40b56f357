import QtQuick
import Veltan.Ui

// The primary action button: accent gradient, 40 px high, white 14 px semibold title after an
// optional icon; it glows under the pointer; disabled it is drawn at 60 % and ignores presses
// and keys.
// Inputs: text, iconName (an icon of Icon.qml) with iconSize (18 by default), enabled, busy (a
// small spinner before the title while the button's work runs).
// Output: clicked() on a press or on Enter / Space while focused (ButtonBase).
// Submit button of a form: call trigger() from each field's submitted(); it does nothing while
// the button is disabled.
//
//   GradientButton { id: send; text: "Войти"; iconName: "check"; enabled: form.ready
//                    onClicked: form.signIn() }
//   LabelledTextField { onSubmitted: send.trigger() }
ButtonBase {
    id: root

    property string iconName
    property int iconSize: 18
    property bool busy: false

    function trigger() {
        if (enabled)
            clicked()
    }

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 10
    rightPadding: 10
    spacing: 10
    focusRadius: 10
    opacity: enabled ? 1 : Theme.disabledOpacity
    Behavior on opacity {
        NumberAnimation { duration: Theme.transitionMs }
    }

    background: Item {
        AccentGlow {
            objectName: "glow"
            anchors.fill: parent
            radius: 10
            shown: root.enabled && root.hovered
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            gradient: Theme.accentGradient
        }
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
            id: content
            anchors.centerIn: parent
            spacing: root.spacing

            Spinner {
                objectName: "busySpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.busy
                size: root.iconSize
                thickness: 2
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName !== ""
                name: root.iconName
                size: root.iconSize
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
