import QtQuick
import Veltan.Ui

// The busy sign: a 32 px grey ring with a white quarter arc that turns once a second.
Item {
    id: root

    property int size: 32
    property real thickness: 3

    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: ring
        anchors.fill: parent
        antialiasing: true
        onPaint: {
            const context = getContext("2d")
            const centre = width / 2
            const radius = centre - root.thickness / 2
            context.reset()
            context.lineWidth = root.thickness
            context.strokeStyle = Theme.textSecondary
            context.beginPath()
            context.arc(centre, centre, radius, 0, 2 * Math.PI)
            context.stroke()
            context.strokeStyle = Theme.textPrimary
            context.lineCap = "round"
            context.beginPath()
            context.arc(centre, centre, radius, -Math.PI / 2, 0)
            context.stroke()
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
