import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltan.Ui
import Veltan.Publications

// The full-screen reading page of a news item or an article. It fills the section area in place
// of the screen's list until back() runs. Inputs are the publication's fields as the screens
// keep them: preview (news items only, "" for none), category (code), authorName, date (the
// portal's createdAt), title, content (stored HTML). Readers select and copy the content with
// the mouse and the keyboard, and with "Копировать" in its right-click menu.
//
//   PublicationView {
//       anchors.fill: parent
//       title: entry.title; content: entry.content; date: entry.date; …
//       onBack: screen.closePublication()
//   }
Item {
    id: root

    property string preview
    property string category
    property string authorName
    property string date
    property string title
    property string content

    signal back()

    readonly property string categoryLabel: PublicationViewTexts.categoryLabel(category)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 25

        OutlineButton {
            text: "Назад"
            iconName: "arrow-left"
            Accessible.name: "Назад"
            onClicked: root.back()
        }

        Rectangle {
            id: panel
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.panel
            border.width: 1
            border.color: Theme.panelBorder
            radius: 15

            Column {
                x: 1
                y: 1
                width: panel.width - 2

                PortalImage {
                    visible: root.preview !== ""
                    width: parent.width
                    height: 250
                    source: root.preview
                    topRadius: 14
                }

                Column {
                    x: 15
                    width: parent.width - 30
                    topPadding: 15
                    bottomPadding: 15
                    spacing: 15

                    Row {
                        spacing: 10

                        CategoryBadge {
                            visible: root.categoryLabel !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.categoryLabel
                            maximumWidth: 300
                        }
                        Row {
                            spacing: 5
                            anchors.verticalCenter: parent.verticalCenter
                            Icon { name: "calendar-blank"; size: 18; color: Theme.textSecondary }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Dates.dateAndTime(root.date)
                                color: Theme.textSecondary
                                font.pixelSize: 13
                                font.weight: Theme.regular
                            }
                        }
                        Row {
                            spacing: 5
                            anchors.verticalCenter: parent.verticalCenter
                            Icon { name: "user"; size: 18; color: Theme.textSecondary }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: PublicationViewTexts.authorName(root.authorName)
                                color: Theme.textSecondary
                                font.pixelSize: 13
                                font.weight: Theme.regular
                            }
                        }
                    }

                    ThemeText {
                        width: parent.width
                        text: root.title
                        font.pixelSize: Theme.textBase
                        font.weight: Theme.regular
                        wrapMode: Text.Wrap
                    }

                    Item {
                        width: parent.width
                        // 10 px below the title, besides the rows' spacing.
                        height: area.height + 10

                        ScrollArea {
                            id: area
                            y: 10
                            width: parent.width
                            height: Math.min(body.contentHeight,
                                             (root.Window.height > 0 ? root.Window.height
                                                                     : root.height) * 0.35)
                            contentHeight: body.contentHeight

                            PublicationContent {
                                id: body
                                objectName: "content"
                                y: area.contentY
                                width: area.width
                                height: area.height
                                contentY: area.contentY
                                content: root.content
                                color: Theme.textSecondary
                                selectionColor: Theme.focus
                                selectedTextColor: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                activeFocusOnTab: true
                                Accessible.role: Accessible.StaticText
                                Accessible.name: root.title

                                // The moving end of a selection stays in sight.
                                onCursorRectangleChanged: {
                                    const top = cursorRectangle.y
                                    const bottom = cursorRectangle.y + cursorRectangle.height
                                    if (top < area.contentY)
                                        area.contentY = Math.max(0, top)
                                    else if (bottom > area.contentY + area.height)
                                        area.contentY = Math.min(bottom - area.height,
                                                                 Math.max(0, area.contentHeight - area.height))
                                }
                                onContextMenuRequested: point => {
                                    const at = body.mapToItem(root, point.x, point.y)
                                    copyMenu.x = Math.min(at.x, root.width - copyMenu.width - 5)
                                    copyMenu.y = Math.min(at.y, root.height - copyMenu.height - 5)
                                    copyMenu.open()
                                }
                            }
                        }
                        FocusRing {
                            anchors.fill: area
                            shown: body.visualFocus
                        }
                    }
                }
            }
        }
    }

    // The right-click menu of the content: one item, "Копировать", for the selection.
    T.Popup {
        id: copyMenu
        objectName: "copyMenu"
        padding: 5
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        implicitWidth: copyItem.implicitWidth + leftPadding + rightPadding
        implicitHeight: copyItem.implicitHeight + topPadding + bottomPadding
        onClosed: body.forceActiveFocus(Qt.PopupFocusReason)

        background: Rectangle {
            radius: 7.5
            color: Theme.inputBackground
            border.width: 1
            border.color: Theme.quietSurface
        }
        contentItem: ButtonBase {
            id: copyItem
            objectName: "copyItem"
            readonly property bool hot: enabled && (hovered || visualFocus)
            text: "Копировать"
            enabled: body.hasSelection
            focus: true
            focusRadius: 5
            implicitWidth: Math.max(140, label.implicitWidth + shortcut.implicitWidth + 40)
            implicitHeight: label.implicitHeight + 12
            onClicked: {
                body.copy()
                copyMenu.close()
            }

            background: Rectangle {
                radius: 5
                color: copyItem.hot ? Theme.quietSurface : "transparent"
            }
            contentItem: Item {
                ThemeText {
                    id: label
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: copyItem.text
                    textFormat: Text.PlainText
                    color: copyItem.hot ? Theme.textPrimary : Theme.textSecondary
                    opacity: copyItem.enabled ? 1 : 0.5
                }
                ThemeText {
                    id: shortcut
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Ctrl+C"
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.pixelSize: 12
                    opacity: copyItem.enabled ? 1 : 0.5
                }
            }
        }
    }
}
