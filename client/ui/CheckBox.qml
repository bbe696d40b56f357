import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// A check box with its label ("Запомнить меня"): a 20 px box with 5 px corners on the input
// background, filled with the accent gradient and a white check mark when ticked; the label
// white 14 px semibold, 10 px to the right. Space toggles it; Enter and Return do not, they
// send the form it stands in, as in every desktop dialog.
// Inputs: text, checked. Outputs: toggled() (checked already changed), submitted() (Enter).
T.CheckBox {
    id: control

    signal submitted

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    spacing: 10
    implicitWidth: indicator.width + spacing + contentItem.implicitWidth
    implicitHeight: Math.max(indicator.height, contentItem.implicitHeight)

    Accessible.name: text
    Accessible.onPressAction: accessibleToggle()
    Accessible.onToggleAction: accessibleToggle()
    function accessibleToggle() {
        if (enabled) {
            toggle()
            toggled()
            clicked()
        }
    }

    Keys.onReturnPressed: event => submitFromKey(event)
    Keys.onEnterPressed: event => submitFromKey(event)
    function submitFromKey(event) {
        if (enabled && !event.isAutoRepeat)
            submitted()
    }

    indicator: Rectangle {
        objectName: "box"
        y: (control.height - height) / 2
        width: 20
        height: 20
        radius: 5
        color: Theme.inputBackground
        gradient: control.checked ? Theme.accentGradient : null
        border.width: 1
        border.color: Theme.inputBorder

        Icon {
            anchors.centerIn: parent
            visible: control.checked
            name: "check"
            size: 16
            color: Theme.textPrimary
        }
        FocusRing {
            shown: control.visualFocus
            controlRadius: 5
        }
    }
    contentItem: ThemeText {
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        font.weight: Theme.semibold
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
