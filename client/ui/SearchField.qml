import QtQuick
import Veltan.Ui

// A one-line search input without caption, 35 px high and as wide as its container. It keeps no
// value of its own: every keystroke reports the new text at once, untrimmed, through
// edited(text), and the screen feeds back `value`. Enter does nothing.
// Inputs: placeholder, iconName (20 px), value. Output: edited(text).
Item {
    id: root

    property string placeholder
    property string iconName: "magnifying-glass"
    property string value

    signal edited(string text)

    implicitHeight: 35

    // The 3 px focus ring outside the border.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 7.5 + 3
        visible: input.activeFocus
        color: "transparent"
        border.width: 3
        border.color: Theme.focus
        opacity: 0.5
    }
    Rectangle {
        anchors.fill: parent
        radius: 7.5
        color: Theme.inputBackground
        border.width: 1
        border.color: input.activeFocus ? Theme.focus : Theme.inputBorder
    }

    Icon {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: root.iconName
        size: 20
        color: Theme.textSecondary
    }

    TextInput {
        id: input

        anchors.fill: parent
        leftPadding: 40
        rightPadding: 40
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        color: Theme.textPrimary
        selectionColor: Theme.focus
        selectedTextColor: Theme.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        font.weight: Theme.medium
        selectByMouse: true
        activeFocusOnTab: true
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        text: root.value
        Accessible.role: Accessible.EditableText
        Accessible.name: root.placeholder

        onTextEdited: {
            root.edited(text)
            text = Qt.binding(() => root.value)
        }

        ThemeText {
            anchors.fill: parent
            leftPadding: parent.leftPadding
            rightPadding: parent.rightPadding
            verticalAlignment: Text.AlignVCenter
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            visible: input.text === "" && input.preeditText === ""
            text: root.placeholder
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
}
