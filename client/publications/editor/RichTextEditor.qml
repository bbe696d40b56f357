import QtQuick
import Veltan.Shell
import Veltan.Ui
import Veltan.Publications

// The rich-text field of the publication form: toolbar, editing area and counter line over one
// EditorController, which holds every rule; this file only lays out and binds.
// Inputs: initialContent (read once), kind ("news" or other), error, fillHeight (the height the
// form gives the field; the area grows to it), highlighter (code colours).
// Output: contentEdited(html) — the stored HTML after every change.
//
//   RichTextEditor { kind: "news"; initialContent: form.content; error: form.contentError
//                    onContentEdited: html => form.content = html }
FocusScope {
    id: root

    property string initialContent
    property string kind: "news"
    property bool error: false
    property real fillHeight: 0
    property alias highlighter: editor.highlighter
    readonly property alias controller: editor
    readonly property bool editing: area.activeFocus

    signal contentEdited(string html)

    implicitWidth: 600
    implicitHeight: column.implicitHeight

    EditorController {
        id: editor
        kind: root.kind
        initialContent: root.initialContent
        textDocument: area.textDocument
        focused: area.activeFocus
        onContentEdited: html => root.contentEdited(html)
        onSelectionRequested: (anchor, position) => {
            area.cursorPosition = anchor
            area.moveCursorSelection(position, TextEdit.SelectCharacters)
        }
        onImageChooserRequested: chooser.open()
        onFocusRequested: area.forceActiveFocus()
    }

    FileChooser {
        id: chooser
        title: "Выберите изображение"
        nameFilters: ["Изображения (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg *.avif *.ico *.tif *.tiff)"]
        onAccepted: editor.uploadImage(selectedFile)
    }

    // The 3 px ring outside the border while the author types, in the border's colour at half.
    Rectangle {
        objectName: "focusRing"
        anchors.fill: frame
        anchors.margins: -3
        radius: 15 + 3
        visible: root.editing
        color: "transparent"
        border.width: 3
        border.color: root.error ? Theme.error : Theme.focus
        opacity: 0.5
    }
    Rectangle {
        id: frame
        objectName: "frame"
        anchors.fill: column
        radius: 15
        color: Theme.inputBackground
        border.width: 1
        border.color: root.error ? Theme.error : root.editing ? Theme.focus : Theme.inputBorder
    }

    Column {
        id: column
        width: root.width

        Flow {
            id: toolbar
            width: parent.width
            padding: 5
            spacing: 5

            Repeater {
                model: editor.toolbar
                delegate: Row {
                    required property int command
                    required property string iconName
                    required property string label
                    required property bool separatorAfter
                    required property bool active
                    spacing: 5

                    EditorToolButton {
                        iconName: parent.iconName
                        active: parent.active
                        Accessible.name: parent.label
                        onClicked: {
                            area.forceActiveFocus()
                            editor.runCommand(parent.command)
                        }
                    }
                    Rectangle {
                        visible: parent.separatorAfter
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 26
                        color: Theme.quietSurface
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.quietSurface
        }

        ScrollArea {
            id: scroller
            width: parent.width
            height: Math.max(Math.min(area.implicitHeight, (root.Window.height || 800) * 0.219),
                             root.fillHeight - 42)
            contentHeight: area.height

            TextEdit {
                id: area
                objectName: "editingArea"
                width: scroller.width
                // As tall as the area at least: a click below the text puts the cursor in it.
                height: Math.max(implicitHeight, scroller.height)
                padding: 10
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                color: Theme.textPrimary
                selectionColor: Theme.focus
                selectedTextColor: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                selectByMouse: true
                persistentSelection: false
                activeFocusOnTab: true
                focus: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Содержание"
                Accessible.description: editor.placeholderText

                function syncSelection() {
                    const anchor = cursorPosition === selectionStart ? selectionEnd : selectionStart
                    editor.setSelection(anchor, cursorPosition)
                }
                onCursorPositionChanged: syncSelection()
                onSelectionStartChanged: syncSelection()
                onSelectionEndChanged: syncSelection()
                onCursorRectangleChanged: {
                    const top = cursorRectangle.y
                    const bottom = cursorRectangle.y + cursorRectangle.height + padding
                    if (top < scroller.contentY)
                        scroller.contentY = Math.max(0, top - padding)
                    else if (bottom > scroller.contentY + scroller.height)
                        scroller.contentY = bottom - scroller.height
                }

                Keys.onPressed: event => {
                    if (editor.handleKey(event.key, event.modifiers, event.text)) {
                        event.accepted = true
                    } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                        // Outside code blocks Tab keeps its meaning: the next or previous control.
                        const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                        area.nextItemInFocusChain(forward).forceActiveFocus(
                            forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        event.accepted = true
                    }
                }

                TapHandler {
                    onTapped: (eventPoint, button) => {
                        const href = editor.linkAt(area.positionAt(eventPoint.position.x,
                                                                   eventPoint.position.y))
                        if (href !== "")
                            LinkHandler.handleClick(href, "_blank", Qt.LeftButton, Qt.NoModifier)
                    }
                }

                // Code backgrounds, quote bars, list markers and rules, behind the text and
                // over the visible part of the area only.
                EditorDecorations {
                    objectName: "decorations"
                    z: -1
                    textDocument: area.textDocument
                    color: area.color
                    x: area.leftPadding
                    y: scroller.contentY
                    width: area.width - area.leftPadding - area.rightPadding
                    height: scroller.height
                    contentY: scroller.contentY - area.topPadding
                }

                ThemeText {
                    x: area.leftPadding
                    y: area.topPadding
                    visible: editor.empty && area.preeditText === ""
                    text: editor.placeholderText
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.medium
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.quietSurface
        }
        ThemeText {
            objectName: "counter"
            width: parent.width
            padding: 10
            text: editor.counterText
            color: Theme.textSecondary
            font.pixelSize: Theme.textSm
            font.weight: Theme.medium
        }
    }
}
