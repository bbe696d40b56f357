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

    // toggle() alone changes the look: toggled() is what the form listens to, as for a click.
    Keys.onReturnPressed: {
        toggle()
        toggled()
    }
    Keys.onEnterPressed: {
        toggle()
        toggled()
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    indicator: Rectangle {
        implicitWidth: 35
        implicitHeight: 20
        x: 0
        y: 0
        width: root.width
        height: root.height
        radius: height / 2
        color: "#131827"
        border.width: 1
        border.color: Theme.panelBorder

        // On: the accent gradient covers the track and its border.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            gradient: Theme.accentGradient
            opacity: root.checked ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: Theme.transitionMs }
            }
        }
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
