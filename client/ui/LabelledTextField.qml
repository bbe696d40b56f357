import QtQuick
import Veltan.Ui

// A captioned single-line input. It keeps no value of its own: every keystroke reports the new
// text through edited(text), and the screen feeds back `value` and `error`.
// Inputs: caption, placeholder, value, required (red "*"), error (red border and ring),
// leftIconName / rightIconName (rightIconLabel names it for screen readers) with iconSize (20 by default), password (hides the text; the
// screen shows its own eye through the right icon), maximumLength (-1: none; longer typing is
// refused), enabled, readOnly. Outputs: edited(text), rightIconPressed(), submitted() on Enter
// (also on Enter over the right icon, whose own key is Space).
// Text never runs under the icons: it is clipped inside the padding. A read-only field (readOnly,
// or disabled) shows the start of its text, cut with "…" when longer than the field; a read-only
// one shows the whole text in a tooltip under the pointer.
// Size it from outside (width, Layout.*); the height follows the caption and the 35 px box.
//
//   LabelledTextField {
//       caption: "Пароль"; placeholder: "Введите пароль"; leftIconName: "lock"
//       rightIconName: form.passwordShown ? "eye-slash" : "eye"; password: !form.passwordShown
//       value: form.password; error: form.passwordError
//       onEdited: text => form.password = text
//       onRightIconPressed: form.passwordShown = !form.passwordShown
//   }
Column {
    id: root

    property string caption
    property string placeholder
    property string value
    property bool required: false
    property bool error: false
    property string leftIconName
    property string rightIconName
    // What the right icon does, for screen readers ("Показать пароль").
    property string rightIconLabel
    property int iconSize: 20
    property bool password: false
    property int maximumLength: -1
    property bool readOnly: false
    readonly property bool showsText: readOnly || !enabled
    readonly property alias inputActiveFocus: input.activeFocus

    signal edited(string text)
    signal rightIconPressed
    signal submitted

    function focusInput() {
        input.forceActiveFocus()
    }

    spacing: 10

    Row {
        ThemeText {
            text: root.caption + " "
            font.weight: Theme.semibold
        }
        ThemeText {
            visible: root.required
            text: "*"
            color: Theme.error
            font.weight: Theme.semibold
        }
    }

    Item {
        id: box
        width: root.width
        height: 35

        // The 3 px focus ring outside the border, in the border's colour at half strength.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: 7.5 + 3
            visible: input.activeFocus
            color: "transparent"
            border.width: 3
            border.color: root.error ? Theme.error : Theme.focus
            opacity: 0.5
        }
        Rectangle {
            id: frame
            objectName: "frame"
            anchors.fill: parent
            radius: 7.5
            color: Theme.inputBackground
            border.width: 1
            border.color: root.error ? Theme.error : input.activeFocus ? Theme.focus
                                                                       : Theme.inputBorder
        }

        Icon {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leftIconName !== ""
            name: root.leftIconName
            size: root.iconSize
            color: Theme.textSecondary
        }

        // The padding is kept free of text: the clip starts where the text may go.
        readonly property int sidePadding: root.leftIconName !== "" ? 40 : 10

        // A press on the padding (the left icon) still puts the cursor in the input.
        TapHandler {
            enabled: !root.showsText
            onTapped: input.forceActiveFocus()
        }

        Item {
            id: textArea
            objectName: "textArea"
            anchors.fill: parent
            anchors.leftMargin: box.sidePadding
            anchors.rightMargin: box.sidePadding
            clip: true
            visible: !root.showsText

            TextInput {
                id: input
                objectName: "input"

                anchors.fill: parent
                verticalAlignment: TextInput.AlignVCenter
                color: Theme.textPrimary
                selectionColor: Theme.focus
                selectedTextColor: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.medium
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: root.caption
                readOnly: root.showsText
                echoMode: root.password ? TextInput.Password : TextInput.Normal
                passwordCharacter: "\u2022"
                maximumLength: root.maximumLength < 0 ? 32767 : root.maximumLength
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                  | (root.password ? Qt.ImhSensitiveData | Qt.ImhHiddenText : 0)
                text: root.value

                onTextEdited: {
                    root.edited(text)
                    // The screen has the last word: show what it kept, not what was typed.
                    text = Qt.binding(() => root.value)
                }
                onAccepted: root.submitted()

                ThemeText {
                    anchors.fill: parent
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

        ThemeText {
            id: shownText
            objectName: "readOnlyText"
            anchors.fill: parent
            anchors.leftMargin: box.sidePadding
            anchors.rightMargin: box.sidePadding
            visible: root.showsText
            verticalAlignment: Text.AlignVCenter
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            text: root.password ? "\u2022".repeat(root.value.length) : root.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: Theme.medium
            Accessible.role: Accessible.StaticText
            Accessible.name: root.caption + ": " + text

            HoverHandler {
                id: textHover
            }
            ToolTipBox {
                objectName: "fullTextTip"
                shown: textHover.hovered && shownText.truncated && !root.password
                text: root.value
            }
        }

        IconButton {
            objectName: "rightIconButton"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: root.rightIconName !== ""
            iconName: root.rightIconName
            iconSize: root.iconSize
            hoverColor: Theme.fieldIconHover
            enterActivates: false
            Accessible.name: root.rightIconLabel
            onClicked: root.rightIconPressed()
            onEnterPressed: root.submitted()
        }
    }
}
