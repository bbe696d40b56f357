import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// A check box with its label ("Запомнить меня"): a 20 px box with 5 px corners on the input
// background, filled with the accent gradient and a white check mark when ticked; the label
// white 14 px semibold, 10 px to the right. Space toggles it, like Enter.
// Inputs: text, checked. Output: toggled() (checked already changed).
T.CheckBox {
    id: control

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    spacing: 10
    implicitWidth: indicator.width + spacing + contentItem.implicitWidth
    implicitHeight: Math.max(indicator.height, contentItem.implicitHeight)

    Accessible.name: text

    Keys.onReturnPressed: event => activateFromKey(event)
    Keys.onEnterPressed: event => activateFromKey(event)
    function activateFromKey(event) {
        if (enabled && !event.isAutoRepeat) {
            toggle()
            toggled()
            clicked()
        }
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
