import QtQuick
import Veltan.Ui

// An icon that turns from its idle colour to its hot colour (grey to white unless set) over
// 300 ms. Two tinted layers crossfade, since a tinted icon cannot change colour by itself.
// Inputs: name, size, hot, idleColor, hotColor, weight.
Item {
    id: root

    property string name
    property int size: 18
    property bool hot: false
    property color idleColor: Theme.textSecondary
    property color hotColor: Theme.textPrimary
    property string weight: "bold"

    implicitWidth: size
    implicitHeight: size

    Icon {
        anchors.centerIn: parent
        name: root.name
        size: root.size
        weight: root.weight
        color: root.idleColor
        opacity: root.hot ? 0 : 1
        Behavior on opacity {
            NumberAnimation { duration: Theme.transitionMs }
        }
    }
    Icon {
        anchors.centerIn: parent
        name: root.name
        size: root.size
        weight: root.weight
        color: root.hotColor
        opacity: root.hot ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Theme.transitionMs }
        }
    }
}
