import QtQuick
import Veltan.Ui

// The keyboard focus mark of every control: a 2 px accent ring 3 px outside the control's edge.
// Shown only for focus that came from the keyboard, so a mouse click leaves no ring behind.
// Inputs: shown, radius (the control's own corner radius; the ring follows it outward).
Rectangle {
    property bool shown: false
    property real controlRadius: 0

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius > 0 ? controlRadius + 3 : 0
    color: "transparent"
    border.width: 2
    border.color: Theme.focus
    visible: shown
    z: 100
}
