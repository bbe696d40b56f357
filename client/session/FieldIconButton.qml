import QtQuick

// The icon button inside a text field (the eye of a password field): the icon on a transparent
// square with 4 px padding and 7.5 px corners, grey, turning white on #171E32 under the pointer.
// Inputs: iconName, iconSize. Output: pressed().
Item {
    id: root

    property string iconName
    property int iconSize: 20
    readonly property bool hovered: hover.hovered
    signal pressed

    implicitWidth: iconSize + 8
    implicitHeight: iconSize + 8

    Rectangle {
        anchors.fill: parent
        radius: 7.5
        color: root.hovered ? Theme.fieldIconHover : "transparent"
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }
    // Two layers crossfade, so the icon's colour changes as smoothly as the square's.
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: root.iconSize
        color: Theme.textSecondary
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: root.iconSize
        color: Theme.textPrimary
        opacity: root.hovered ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Theme.transitionMs }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.pressed()
    }
}
