import QtQuick

// One notification: its icon (success: green check; any other type: red cross) and its
// message. With a click action the text alone is the link: underlined under the pointer,
// pointer cursor, a click runs the action; the rest of the card does nothing.
// Inputs: type, message, hasAction. Output: textClicked().
Rectangle {
    id: root

    property string type
    property string message
    property bool hasAction: false
    signal textClicked

    width: 355
    height: Math.max(50, content.implicitHeight + 20)
    radius: 10
    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder

    // The card catches the pointer, so nothing under it reacts to a press on it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Row {
        id: content
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 30
        spacing: 10

        Icon {
            objectName: "icon"
            anchors.verticalCenter: parent.verticalCenter
            name: root.type === "success" ? "check-circle" : "x-circle"
            size: 22
            color: root.type === "success" ? Theme.success : Theme.error
        }
        ThemeText {
            objectName: "message"
            anchors.verticalCenter: parent.verticalCenter
            // The text alone is the link, so it is no wider than its words.
            width: Math.min(implicitWidth, parent.width - 22 - parent.spacing)
            text: root.message
            wrapMode: Text.Wrap
            font.underline: textHover.hovered

            // Hover is watched, not taken, so the stack still knows the pointer is over it.
            HoverHandler {
                id: textHover
                enabled: root.hasAction
                cursorShape: Qt.PointingHandCursor
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.hasAction
                onClicked: root.textClicked()
            }
        }
    }
}
