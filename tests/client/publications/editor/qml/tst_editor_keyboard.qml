import QtQuick
import QtTest
import Veltan.Ui
import Veltan.Publications

// The rich-text editor driven by the keyboard alone: Tab walks the toolbar in reading order into
// the editing area, each stop named and ringed; Space and Enter run a button; Tab inside a code
// block indents, and outside it moves on.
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
            spacing: 10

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
