import QtQuick
import QtTest
import Veltan.Ui
import Veltan.Publications

// The rich-text editor driven by the keyboard alone: Tab walks the toolbar in reading order into
// the editing area, each stop named and ringed; Space and Enter run a button; Tab inside a code
// block indents, and outside it moves on. And where the mouse meets the keys: a click anywhere
// in the editing area, below the text too, puts the cursor there; a mark switched off stays off
// on the line that Enter opens.
Item {
    id: root
    width: 900
    height: 700

    property string stored: ""

    Component {
        id: fieldComponent
        Column {
            property alias editor: editor
            property alias before: before
            property alias after: after
            property alias title: title
            spacing: 10

            TextInput {
                id: title
                width: 300
                height: 30
                color: "white"
            }
            OutlineButton {
                id: before
                text: "До редактора"
            }
            RichTextEditor {
                id: editor
                width: 700
                fillHeight: 300
                initialContent: "<p>Текст</p><pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code>x</code></pre>"
                onContentEdited: html => root.stored = html
            }
            OutlineButton {
                id: after
                text: "После редактора"
            }
        }
    }

    TestCase {
        name: "EditorKeyboard"
        when: windowShown

        function openField() {
            root.stored = ""
            const field = createTemporaryObject(fieldComponent, root)
            waitForRendering(field)
            field.before.forceActiveFocus(Qt.TabFocusReason)
            return field
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        function area(field) {
            return findChild(field.editor, "editingArea")
        }

        // The toolbar buttons in the order of the toolbar's model.
        function buttons(field) {
            const found = []
            const collect = item => {
                if (item.iconName !== undefined && item.focusPolicy !== undefined)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(field.editor)
            return found
        }

        function ringOf(button) {
            for (let i = 0; i < button.children.length; ++i) {
                if (button.children[i].shown !== undefined)
                    return button.children[i]
            }
            return null
        }

        function tabToButton(field, name) {
            for (let i = 0; i < 20; ++i) {
                keyClick(Qt.Key_Tab)
                if (focused().Accessible.name === name)
                    return focused()
            }
            fail("Tab never reached " + name)
        }

        function test_tab_walks_the_toolbar_in_reading_order_into_the_area() {
            const field = openField()
            const all = buttons(field)
            compare(all.length, 14)
            let previous = null
            for (const button of all) {
                keyClick(Qt.Key_Tab)
                compare(focused(), button)
                verify(button.visualFocus)
                verify(ringOf(button).visible, "focus ring of " + button.Accessible.name)
                verify(button.Accessible.name !== "")
                if (previous) {
                    const here = button.mapToItem(root, 0, 0)
                    const there = previous.mapToItem(root, 0, 0)
                    verify(here.y > there.y || (here.y === there.y && here.x > there.x),
                           button.Accessible.name + " comes after " + previous.Accessible.name)
                }
                previous = button
            }
            keyClick(Qt.Key_Tab)
            verify(area(field).activeFocus)
            verify(area(field).Accessible.name !== "")
            verify(findChild(field.editor, "focusRing").visible)
            keyClick(Qt.Key_Backtab)
            compare(focused(), all[all.length - 1])
        }

        function test_space_and_enter_run_a_toolbar_button() {
            const field = openField()
            const bold = tabToButton(field, buttons(field)[0].Accessible.name)
            keyClick(Qt.Key_Space)
            verify(area(field).activeFocus, "the button hands the focus to the area")
            verify(bold.active, "bold is chosen for the next letters")
            keyClick("q")
            verify(root.stored.indexOf("<strong>q</strong>") >= 0, root.stored)

            field.before.forceActiveFocus(Qt.TabFocusReason)
            tabToButton(field, buttons(field)[4].Accessible.name) // bullet list
            keyClick(Qt.Key_Return)
            verify(area(field).activeFocus)
            verify(root.stored.indexOf("<ul class=\"list-disc ml-7.5\">") >= 0, root.stored)
        }

        function test_click_below_the_text_puts_the_cursor_in_the_editor() {
            const field = openField()
            const text = area(field)
            mouseClick(field.title)
            keyClick("a")
            compare(field.title.text, "a")
            // The area is the field's height less 42 px; its text takes two lines at the top.
            const scroller = text.parent.parent
            verify(scroller.height >= 300 - 42 - 0.5, "height " + scroller.height)
            verify(text.implicitHeight < scroller.height / 2)
            mouseClick(scroller, scroller.width / 2, scroller.height - 20)
            verify(text.activeFocus, "the click reached the editor")
            keyClick("b")
            compare(field.title.text, "a")
            verify(root.stored.indexOf("<code>xb</code>") >= 0, root.stored)
        }

        function test_mark_switched_off_stays_off_after_enter() {
            const field = openField()
            const text = area(field)
            text.forceActiveFocus(Qt.TabFocusReason)
            text.cursorPosition = 5 // the end of "Текст"
            keyClick(Qt.Key_B, Qt.ControlModifier)
            keyClick("q")
            keyClick(Qt.Key_B, Qt.ControlModifier)
            verify(!buttons(field)[0].active, "bold is off for the next letters")
            keyClick(Qt.Key_Return)
            verify(!buttons(field)[0].active, "and still off on the new line")
            keyClick("w")
            verify(root.stored.indexOf("<p>Текст<strong>q</strong></p><p>w</p>") === 0, root.stored)
        }

        function test_tab_indents_in_code_and_moves_on_outside() {
            const field = openField()
            const text = area(field)
            text.forceActiveFocus(Qt.TabFocusReason)
            text.cursorPosition = 6 // the start of the code block
            keyClick(Qt.Key_Tab)
            verify(text.activeFocus, "Tab stays in the code block")
            verify(root.stored.indexOf("<code>    x</code>") >= 0, root.stored)

            text.cursorPosition = 2 // inside the paragraph
            keyClick(Qt.Key_Tab)
            compare(focused(), field.after)
            verify(root.stored.indexOf("<code>    x</code>") >= 0, "nothing typed by the Tab")
        }
    }
}
