import QtQuick
import QtQuick.Templates as T
import Veltan.Ui

// A drop-down selector: a 200 × 35 px box with the selected label and a caret; a click opens the
// option list 10 px under it. It remembers no choice: it shows `selectedLabel` as given and
// highlights the option with that label. At most one list is open in the window (DropdownHub),
// and a press anywhere outside the box and its list closes it.
// Inputs: selectedLabel, options (a model with the roles code and label: a ChoiceModel from C++,
// a ListModel in a scene), identifier ("dropdown-N" unless set).
// Output: chosen(option), the chosen {code, label} — the list closes.
//
//   DropdownSelector {
//       selectedLabel: screen.categoryLabel; options: screen.categoryOptions
//       onChosen: option => screen.category = option.code
//   }
Item {
    id: root

    property string selectedLabel
    property var options
    property string identifier: DropdownHub.nextIdentifier()
    readonly property bool open: list.opened

    signal chosen(var option)

    function toggle() {
        if (list.visible) {
            list.close()
            return
        }
        DropdownHub.announceOpened(identifier)
        list.open()
    }

    implicitWidth: 200
    implicitHeight: 35

    Connections {
        target: DropdownHub
        function onOpened(identifier) {
            if (identifier !== root.identifier)
                list.close()
        }
    }

    ButtonBase {
        id: box
        objectName: "box"
        anchors.fill: parent
        focusRadius: 7.5
        text: root.selectedLabel
        Accessible.role: Accessible.ComboBox
        onClicked: root.toggle()

        background: Rectangle {
            radius: 7.5
            color: Theme.inputBackground
            border.width: 1
            border.color: Theme.inputBorder
        }
    }
    ThemeText {
        anchors.left: parent.left
        anchors.right: caret.left
        anchors.leftMargin: 10
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: root.selectedLabel
        elide: Text.ElideRight
    }
    HoverIcon {
        id: caret
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "caret-down"
        size: 20
        hot: box.hovered || box.visualFocus
        rotation: list.visible ? 180 : 0
        Behavior on rotation {
            NumberAnimation { duration: 150 }
        }
    }

    T.Popup {
        id: list

        readonly property real restY: root.height + 10

        y: restY
        width: root.width
        height: Math.min(200, optionList.contentHeight + topPadding + bottomPadding)
        padding: 5
        // Tab walks the options and Escape closes the list; the focus then goes back to the box
        // instead of getting lost with the list. A popup that had the focus hands it to the
        // window's content when its exit transition ends, so the box takes it back only then,
        // unless a click outside gave it to another control meanwhile.
        property bool hadFocus: false

        focus: true
        onActiveFocusChanged: {
            if (activeFocus)
                hadFocus = true
        }
        onClosed: {
            const current = root.Window.activeFocusItem
            const window = root.Window.window
            if (hadFocus && (!current || current === root.Window.contentItem
                             || (window && current === window.contentItem)))
                box.forceActiveFocus(Qt.TabFocusReason)
            hadFocus = false
        }
        // Presses on the box are the box's own: they toggle the list.
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

        enter: Transition {
            NumberAnimation { property: "y"; from: list.restY - 10; to: list.restY; duration: 150 }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
        exit: Transition {
            NumberAnimation { property: "y"; from: list.restY; to: list.restY - 10; duration: 150 }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
        }

        background: Rectangle {
            radius: 7.5
            color: Theme.inputBackground
            border.width: 1
            border.color: Theme.inputBorder
        }

        contentItem: ScrollArea {
            id: optionList

            Column {
                width: parent.width
                spacing: 5

                Repeater {
                    // Built only while the list shows: a closed selector of 500 departments
                    // costs no items and no time when its options change.
                    model: list.visible ? root.options : []

                    delegate: ButtonBase {
                        id: option

                        required property string code
                        required property string label
                        readonly property bool selected: label === root.selectedLabel
                        readonly property bool hot: selected || hovered || visualFocus

                        objectName: "option-" + code
                        width: parent.width
                        height: labelText.implicitHeight + 12
                        focusRadius: 5
                        text: label
                        Accessible.checkable: true
                        Accessible.checked: selected
                        onClicked: {
                            list.close()
                            root.chosen({ "code": option.code, "label": option.label })
                        }

                        background: Rectangle {
                            radius: 5
                            color: option.hot ? Theme.quietSurface : "transparent"
                        }
                        contentItem: ThemeText {
                            id: labelText
                            leftPadding: 8
                            rightPadding: 8
                            verticalAlignment: Text.AlignVCenter
                            text: option.label
                            color: option.hot ? Theme.textPrimary : Theme.textSecondary
                            elide: Text.ElideRight
                        }
                        // The selected option is no link: no hand over it.
                        HoverHandler {
                            enabled: option.selected
                            cursorShape: Qt.ArrowCursor
                        }
                    }
                }
            }
        }
    }
}
