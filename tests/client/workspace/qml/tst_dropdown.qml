import QtQuick
import QtTest
import Veltan.Workspace
import Veltan.Ui

// Drop-down selectors as a user drives them: at most one list open in the window, a press
// outside closes a list without choosing, an option is reported once and closes the list.
// TestCase itself is invisible, so what the tests click lives in this item.
Item {
    id: root
    width: 800
    height: 600

    TestCase {
        id: test
        name: "DropdownSelector"
        when: windowShown

        Component {
            id: screenComponent

            Item {
                property alias first: first
                property alias second: second
                property alias picker: picker
                property var chosen: []

                width: 800
                height: 600

                DropdownSelector {
                    id: first
                    x: 20
                    y: 20
                    selectedLabel: "Все"
                    options: ListModel {
                        ListElement { code: "all"; label: "Все" }
                        ListElement { code: "events"; label: "События" }
                    }
                    onChosen: option => parent.chosen.push(option.code + " " + option.label)
                }
                DropdownSelector {
                    id: second
                    x: 300
                    y: 20
                    selectedLabel: "Сначала новые"
                    options: ListModel {
                        ListElement { code: "new"; label: "Сначала новые" }
                        ListElement { code: "old"; label: "Сначала старые" }
                    }
                }
                DropdownSelector {
                    id: picker
                    x: 20
                    y: 400
                    identifier: "lead-dropdown"
                    selectedLabel: "Не выбран"
                    options: ListModel {
                        ListElement { code: "u1"; label: "Анна" }
                    }
                }
            }
        }

        function clickBox(selector) {
            mouseClick(selector, selector.width / 2, selector.height / 2)
        }

        function test_identifiers_are_unique() {
            const screen = createTemporaryObject(screenComponent, root)
            verify(/^dropdown-\d+$/.test(screen.first.identifier))
            verify(/^dropdown-\d+$/.test(screen.second.identifier))
            verify(screen.first.identifier !== screen.second.identifier)
            compare(screen.picker.identifier, "lead-dropdown")
        }

        function test_opening_one_closes_the_other() {
            const screen = createTemporaryObject(screenComponent, root)
            clickBox(screen.first)
            tryVerify(() => screen.first.open)
            clickBox(screen.second)
            tryVerify(() => screen.second.open)
            tryVerify(() => !screen.first.open)

            clickBox(screen.picker)
            tryVerify(() => screen.picker.open)
            tryVerify(() => !screen.second.open)
        }

        function test_announcement_closes_lists_that_a_press_would_not() {
            const screen = createTemporaryObject(screenComponent, root)
            screen.first.toggle()
            tryVerify(() => screen.first.open)
            // Another selector opening elsewhere in the window, without a press here.
            screen.picker.toggle()
            tryVerify(() => !screen.first.open)
            tryVerify(() => screen.picker.open)
        }

        function test_press_outside_closes_without_choosing() {
            const screen = createTemporaryObject(screenComponent, root)
            clickBox(screen.first)
            tryVerify(() => screen.first.open)
            mousePress(screen, 600, 300)
            mouseRelease(screen, 600, 300)
            tryVerify(() => !screen.first.open)
            compare(screen.chosen.length, 0)
        }

        function test_click_on_the_open_box_closes_it() {
            const screen = createTemporaryObject(screenComponent, root)
            clickBox(screen.first)
            tryVerify(() => screen.first.open)
            clickBox(screen.first)
            tryVerify(() => !screen.first.open)
        }

        function test_option_is_reported_once_and_closes_the_list() {
            const screen = createTemporaryObject(screenComponent, root)
            clickBox(screen.first)
            tryVerify(() => screen.first.open)
            // The open list lies in the window's overlay, above everything.
            const option = findChild(root.Window.contentItem, "option-events")
            verify(option)
            waitForRendering(option)
            mouseClick(option)
            tryVerify(() => !screen.first.open)
            compare(screen.chosen, ["events События"])
            // The selector shows what the screen passes, not what was clicked.
            compare(screen.first.selectedLabel, "Все")
        }
    }
}
