import QtQuick
import QtTest
import Veltan.Ui

Item {
    id: scene
    width: 800
    height: 600

    property int clicks: 0
    property string typed: ""

    GradientButton {
        id: button
        x: 20; y: 20
        text: "Войти"
        onClicked: scene.clicks += 1
    }

    LabelledTextField {
        id: field
        x: 20; y: 100
        width: 300
        caption: "Заголовок"
        maximumLength: 200
        value: scene.typed
        // Like a screen that keeps no digits.
        onEdited: text => scene.typed = text.replace(/[0-9]/g, "")
    }

    ScrollArea {
        id: scroller
        x: 400; y: 20
        width: 200; height: 100
        Column {
            Repeater {
                model: 30
                ThemeText { text: "Строка " + index }
            }
        }
    }

    TestCase {
        name: "BaseControls"
        when: windowShown

        function init() {
            scene.clicks = 0
            scene.typed = ""
            button.enabled = true
            field.error = false
        }

        function test_disabledButtonIgnoresPressesAndKeys() {
            button.forceActiveFocus()
            button.enabled = false
            mouseMove(button, button.width / 2, button.height / 2)
            verify(!findChild(button, "glow").shown, "no glow while disabled")
            mouseClick(button)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Space)
            button.trigger()
            compare(scene.clicks, 0)

            button.enabled = true
            mouseMove(button, button.width / 2, button.height / 2 + 1)
            verify(findChild(button, "glow").shown, "glows under the pointer")
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            mouseClick(button)
            button.trigger()
            compare(scene.clicks, 3)
        }

        function test_fieldRefusesTheCharacterAfterItsMaximum() {
            scene.typed = "а".repeat(199)
            field.focusInput()
            const input = findChild(field, "input")
            input.cursorPosition = input.text.length
            keyClick(Qt.Key_B)
            compare(scene.typed.length, 200)
            keyClick(Qt.Key_C)
            compare(scene.typed.length, 200)
            compare(input.text, scene.typed)
        }

        function test_tabMovesFromTheFieldToTheButton() {
            field.focusInput()
            keyClick(Qt.Key_Backtab)
            verify(button.activeFocus, "the button before the field takes the focus")
            keyClick(Qt.Key_Tab)
            verify(field.inputActiveFocus)
        }

        function test_fieldShowsWhatTheScreenKept() {
            field.focusInput()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_B)
            compare(scene.typed, "ab")
            compare(findChild(field, "input").text, "ab")
        }

        function test_scrollAreaScrollsByWheelAndKeysWithinItsContent() {
            compare(scroller.contentHeight, 30 * Theme.lineSm)
            mouseWheel(scroller, 50, 50, 0, -120)
            verify(scroller.contentY > 0, "the wheel scrolls")
            scroller.forceActiveFocus()
            keyClick(Qt.Key_End)
            compare(scroller.contentY, scroller.contentHeight - scroller.height)
            keyClick(Qt.Key_Down)
            compare(scroller.contentY, scroller.contentHeight - scroller.height)
            keyClick(Qt.Key_Home)
            compare(scroller.contentY, 0)
            keyClick(Qt.Key_PageDown)
            verify(scroller.contentY > 0, "Page Down scrolls")
        }

        function test_errorBorderStaysWhileFocused() {
            const frame = findChild(field, "frame")
            const ring = findChild(field, "focusRing")
            field.focusInput()
            verify(Qt.colorEqual(frame.border.color, Theme.focus))
            verify(ring.visible && Qt.colorEqual(ring.border.color, Theme.focus))
            field.error = true
            verify(Qt.colorEqual(frame.border.color, Theme.error))
            verify(ring.visible && Qt.colorEqual(ring.border.color, Theme.error))
            button.forceActiveFocus()
            verify(Qt.colorEqual(frame.border.color, Theme.error))
            verify(!ring.visible)
        }
    }
}
