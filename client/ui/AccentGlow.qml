import QtQuick
import Veltan.Ui

// The double accent glow of primary controls ("0 2px 10px" in both accent colours at 40 %)
// around a rounded shape the size of this item. Place it under the shape; `shown` fades it
// in and out over 300 ms.
//
//   AccentGlow { anchors.fill: button; radius: 10; shown: button.hovered && button.enabled }
Item {
    id: root

    property real radius: 10
    property bool shown: false

    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity {
        NumberAnimation { duration: Theme.transitionMs }
    }

    BoxShadow {
        anchors.fill: parent
        radius: root.radius
        offsetY: 2
        blur: 10
        color: Theme.glowStart
    }
    BoxShadow {
        anchors.fill: parent
        radius: root.radius
        offsetY: 2
        blur: 10
        color: Theme.glowEnd
    }
}
