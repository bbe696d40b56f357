import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// The pinned switch: 35 × 20, fully rounded; on: the accent gradient and a white knob moved
// 14 px right; off: a dark track with a grey knob (white under the pointer). 300 ms changes.
T.Switch {
    id: root

    implicitWidth: 35
    implicitHeight: 20
    padding: 4
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: "Закрепить"
    Accessible.checkable: true
    Accessible.checked: checked

    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()
    onToggled: {}

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    indicator: Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? "transparent" : "#131827"
        border.width: root.checked ? 0 : 1
        border.color: Theme.panelBorder
        gradient: root.checked ? Theme.accentGradient : null

        Rectangle {
            width: 12
            height: 12
            radius: 6
            y: 4
            x: root.checked ? 4 + 14 : 4
            color: root.checked || root.hovered ? Theme.textPrimary : Theme.textSecondary
            Behavior on x {
                NumberAnimation { duration: Theme.transitionMs }
            }
            Behavior on color {
                ColorAnimation { duration: Theme.transitionMs }
            }
        }
    }
    FocusRing {
        shown: root.visualFocus
        controlRadius: 10
    }
}
