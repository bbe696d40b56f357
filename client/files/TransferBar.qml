import QtQuick
import Veltan.Ui

// How far a transfer is: a 6 px bar on the quiet surface, filled with the accent gradient to
// `fraction` (0…1); a fraction below 0 (size unknown) shows a short piece running back and forth.
Rectangle {
    id: root

    property real fraction: 0

    implicitHeight: 6
    radius: 3
    color: Theme.quietSurface
    clip: true

    Rectangle {
        id: fill
        height: parent.height
        radius: 3
        gradient: Theme.accentGradient
        width: root.fraction >= 0 ? Math.max(radius * 2, root.width * Math.min(1, root.fraction))
                                  : root.width / 4

        SequentialAnimation on x {
            running: root.fraction < 0 && root.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: root.width - fill.width; duration: 900 }
            NumberAnimation { from: root.width - fill.width; to: 0; duration: 900 }
        }
    }
}
