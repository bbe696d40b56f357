import QtQuick
import Veltan.Ui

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
        ButtonBase {
            id: link
            anchors.verticalCenter: parent.verticalCenter
            // The text alone is the link, so it is no wider than its words.
            width: Math.min(message.implicitWidth, parent.width - 22 - parent.spacing)
            height: message.implicitHeight
            text: root.message
            enabled: root.hasAction
            // Without an action the message is plain text, out of the Tab chain.
            focusPolicy: root.hasAction ? Qt.StrongFocus : Qt.NoFocus
            Accessible.role: root.hasAction ? Accessible.Link : Accessible.StaticText
            onClicked: root.textClicked()

            contentItem: ThemeText {
                id: message
                objectName: "message"
                text: root.message
                wrapMode: Text.Wrap
                font.underline: link.hovered || link.visualFocus
            }
        }
    }
}
