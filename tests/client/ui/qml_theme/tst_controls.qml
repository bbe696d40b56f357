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

    LabelledTextField {
        id: secret
        x: 20; y: 200
        width: 200
        caption: "Пароль"
        leftIconName: "lock"
        rightIconName: "eye"
        password: false
        value: "Kq7#vP2m!xR9zL4wT8nB3cY6"
    }

    LabelledTextField {
        id: address
        x: 20; y: 280
        width: 300
        caption: "Адрес"
        leftIconName: "map-pin"
        readOnly: true
        value: "Московская область, г. Химки, ул. Ленинградская, д. 29, корп. 3, подъезд 2, кв. 118"
    }

    property int confirms: 0
    property int cancels: 0
    ConfirmDialog {
        id: dialog
        title: "Подтвердите удаление"
        iconName: "trash"
        description: "Вы уверены что хотите удалить этот файл?"
        confirmText: "Удалить"
        cancelText: "Отменить"
        onConfirmed: scene.confirms += 1
        onCancelled: scene.cancels += 1
    }

    ScrollList {
        id: longList
        x: 400; y: 200
        width: 200; height: 300
        model: 10000
        Accessible.name: "Длинный список"
        delegate: ThemeText { text: "Строка " + index; height: 70 }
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

        // The clip is the space between the paddings: long text never runs under an icon.
        function test_textStaysClearOfTheIconsWhenLongerThanTheField() {
            const area = findChild(secret, "textArea")
            verify(area.clip)
            compare(area.x, 40)
            compare(area.width, secret.width - 80)
            const input = findChild(secret, "input")
            verify(input.contentWidth > area.width, "the text is longer than the field")
            secret.focusInput()
            input.cursorPosition = input.text.length
            // Whatever part of the text is shown, it is drawn inside the area, not over the eye.
            const eye = findChild(secret, "rightIconButton")
            const areaRight = area.mapToItem(secret, area.width, 0).x
            verify(areaRight <= eye.mapToItem(secret, 0, 0).x - 4)
        }

        // Read-only: the start of the text, cut with an ellipsis, and the whole text in a tip.
        function test_readOnlyFieldShowsTheStartAndTheWholeTextInATip() {
            verify(!findChild(address, "textArea").visible)
            const shown = findChild(address, "readOnlyText")
            verify(shown.visible)
            verify(shown.truncated, "elided with an ellipsis")
            compare(shown.elide, Text.ElideRight)
            compare(shown.x, 40)
            compare(shown.width, address.width - 80)
            const tip = findChild(address, "fullTextTip")
            verify(!tip.visible)
            mouseMove(shown, 20, shown.height / 2)
            tryVerify(() => tip.visible)
            compare(tip.text, address.value)
            mouseMove(scene, 790, 590)
            tryVerify(() => !tip.visible)
        }

        function test_aShortReadOnlyTextHasNoTip() {
            address.value = "Москва"
            const shown = findChild(address, "readOnlyText")
            verify(!shown.truncated)
            mouseMove(shown, 20, shown.height / 2)
            wait(50)
            verify(!findChild(address, "fullTextTip").visible)
            address.value = "Московская область, г. Химки, ул. Ленинградская, д. 29, корп. 3, подъезд 2, кв. 118"
        }

        // While the screen's request runs, neither "Отменить", the cross nor "Удалить" answers.
        function test_busyConfirmDialogTakesNoAnswer() {
            scene.confirms = 0
            scene.cancels = 0
            dialog.shown = true
            tryVerify(() => dialog.opened)
            const cancel = findChild(dialog.contentItem, "cancelButton")
            const confirm = findChild(dialog.contentItem, "confirmButton")
            const close = findChild(dialog.contentItem, "closeButton")
            mouseClick(confirm)
            compare(scene.confirms, 1)
            dialog.busy = true
            verify(!cancel.enabled && !confirm.enabled && !close.enabled)
            verify(findChild(confirm, "busySpinner").visible, "the dialog shows it is working")
            mouseClick(cancel)
            mouseClick(close)
            mouseClick(confirm)
            compare(scene.cancels, 0)
            compare(scene.confirms, 1)
            dialog.busy = false
            mouseClick(cancel)
            compare(scene.cancels, 1)
            dialog.shown = false
            tryVerify(() => !dialog.visible)
        }

        // Ten thousand rows are crossed by End / Home and by dragging the bar, not 6,700 wheel
        // turns; the bar shows only while scrolling or hovered.
        function test_longListTakesTheKeysAndItsBarCanBeDragged() {
            const bar = findChild(longList, "scrollTrack").parent
            mouseMove(scene, 5, 590)
            longList.forceActiveFocus()
            tryVerify(() => !bar.shown, 5000, "no bar at rest")
            keyClick(Qt.Key_End)
            tryVerify(() => longList.atYEnd)
            verify(bar.shown, "the bar shows while it scrolls")
            keyClick(Qt.Key_Home)
            tryVerify(() => longList.contentY === longList.originY)
            keyClick(Qt.Key_PageDown)
            verify(longList.contentY - longList.originY > 200)
            keyClick(Qt.Key_PageUp)
            compare(longList.contentY, longList.originY)

            mouseMove(longList, 100, 150)
            tryVerify(() => bar.shown)
            const track = findChild(longList, "scrollTrack")
            const thumb = findChild(longList, "scrollThumb")
            mousePress(track, 5, thumb.y + 5)
            mouseMove(track, 5, track.height / 2)
            mouseMove(track, 5, track.height / 2 + 1)
            mouseRelease(track, 5, track.height / 2 + 1)
            const middle = (longList.contentY - longList.originY)
                           / (longList.contentHeight - longList.height)
            verify(middle > 0.4 && middle < 0.6, "dragged to the middle: " + middle)
            mouseMove(track, 5, track.height - 1)
            mousePress(track, 5, track.height - 1)
            mouseRelease(track, 5, track.height - 1)
            verify(longList.atYEnd, "a press at the end of the track goes there")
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
