import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltan.Ui

// The client's own file chooser, for desktops that offer none: a panel over the window with the
// folder's sub-folders and files (FolderBrowser holds every rule), the way up and home, the
// filter and the two buttons. Mouse: a click chooses, Ctrl+click adds, Shift+click takes a run, a
// double click opens a folder or takes a file. Keyboard: arrows move (with Shift they take a run,
// with Ctrl they only move), Space chooses, Ctrl+Space adds or removes, Enter opens or takes,
// Backspace goes up, Escape closes.
// Inputs: title, multiple, nameFilters, startFolder. Outputs: chosen(files), dismissed().
T.Popup {
    id: root

    property string title
    property alias multiple: browser.multiple
    property alias nameFilters: browser.nameFilters
    property string startFolder
    property bool taken: false

    signal chosen(var files)
    signal dismissed

    function take() {
        const files = browser.takeChoice()
        if (files.length === 0)
            return
        taken = true
        close()
        chosen(files)
    }

    function openOrTake(row) {
        if (browser.activate(row))
            take()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(760, parent.width - 40) : 760
    height: parent ? Math.min(560, parent.height - 40) : 560
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    padding: 20

    onAboutToShow: {
        if (!browser.open(startFolder))
            browser.goHome()
        list.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: {
        if (!taken)
            dismissed()
    }

    T.Overlay.modal: Rectangle {
        color: Theme.overlay
    }

    background: Rectangle {
        color: Theme.panel
        border.width: 1
        border.color: Theme.panelBorder
        radius: 15
    }

    FolderBrowser {
        id: browser
    }

    contentItem: ColumnLayout {
        spacing: 15

        RowLayout {
            Layout.fillWidth: true

            PanelHeading {
                Layout.fillWidth: true
                title: root.title
                iconName: "folder"
            }
            IconButton {
                objectName: "closeButton"
                iconName: "x"
                iconSize: 18
                Accessible.name: "Закрыть"
                onClicked: root.close()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            IconButton {
                objectName: "upButton"
                iconName: "arrow-left"
                enabled: browser.canGoUp
                opacity: enabled ? 1 : Theme.disabledOpacity
                Accessible.name: "В папку выше"
                onClicked: browser.goUp()
            }
            IconButton {
                objectName: "homeButton"
                iconName: "house"
                Accessible.name: "Домашняя папка"
                onClicked: browser.goHome()
            }
            ThemeText {
                objectName: "folderPath"
                Layout.fillWidth: true
                text: browser.folder
                color: Theme.textSecondary
                font.weight: Theme.regular
                elide: Text.ElideMiddle
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.inputBackground
            border.width: 1
            border.color: Theme.inputBorder
            radius: 10

            ListView {
                id: list
                objectName: "entries"
                anchors.fill: parent
                anchors.margins: 5
                clip: true
                model: browser
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                keyNavigationEnabled: false
                currentIndex: browser.current
                highlightFollowsCurrentItem: false
                onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
                Accessible.role: Accessible.List
                Accessible.name: "Содержимое папки"

                Keys.onPressed: event => {
                    const page = Math.max(1, Math.floor(height / 36) - 1)
                    switch (event.key) {
                    case Qt.Key_Up: browser.move(-1, event.modifiers); break
                    case Qt.Key_Down: browser.move(1, event.modifiers); break
                    case Qt.Key_PageUp: browser.move(-page, event.modifiers); break
                    case Qt.Key_PageDown: browser.move(page, event.modifiers); break
                    case Qt.Key_Home: browser.move(-browser.count, event.modifiers); break
                    case Qt.Key_End: browser.move(browser.count, event.modifiers); break
                    case Qt.Key_Space: browser.toggleCurrent(event.modifiers); break
                    case Qt.Key_Return:
                    case Qt.Key_Enter: root.openOrTake(-1); break
                    case Qt.Key_Backspace: browser.goUp(); break
                    default: event.accepted = false; return
                    }
                    event.accepted = true
                }

                delegate: Rectangle {
                    id: entry

                    required property int index
                    required property string name
                    required property bool isFolder
                    required property bool chosen
                    required property bool current

                    width: ListView.view.width
                    height: 36
                    radius: 5
                    color: chosen ? Theme.quietSurface : hover.hovered ? Theme.sidebarHover : "transparent"
                    border.width: current && list.activeFocus ? 1 : 0
                    border.color: Theme.focus
                    Accessible.role: Accessible.ListItem
                    Accessible.name: (isFolder ? "Папка " : "Файл ") + name
                    Accessible.selected: chosen

                    Row {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.isFolder ? "folder" : "file"
                            size: 18
                            color: entry.chosen ? Theme.textPrimary : Theme.textSecondary
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 28
                            text: entry.name
                            font.weight: Theme.regular
                            elide: Text.ElideMiddle
                        }
                    }

                    MouseArea {
                        id: hover

                        readonly property bool hovered: containsMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: mouse => {
                            list.forceActiveFocus(Qt.MouseFocusReason)
                            browser.choose(entry.index, mouse.modifiers)
                        }
                        onDoubleClicked: root.openOrTake(entry.index)
                    }
                }
            }

            EmptyState {
                anchors.fill: parent
                visible: browser.count === 0
                message: browser.unreadable ? "Нет доступа к этой папке" : "Здесь нет подходящих файлов"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            DropdownSelector {
                objectName: "filters"
                visible: browser.filterOptions.count > 1
                selectedLabel: browser.filterLabel
                options: browser.filterOptions
                onChosen: option => browser.filterIndex = option.code
            }
            ThemeText {
                objectName: "choiceText"
                Layout.fillWidth: true
                text: browser.chosenCount > 0 ? "Выбрано: " + browser.chosenCount
                      : root.multiple ? "Несколько файлов — с Ctrl или Shift" : ""
                color: Theme.textSecondary
                font.weight: Theme.regular
                elide: Text.ElideRight
            }
            OutlineButton {
                objectName: "cancelButton"
                text: "Отменить"
                iconName: "x"
                onClicked: root.close()
            }
            GradientButton {
                objectName: "openButton"
                text: "Открыть"
                iconName: "check"
                enabled: browser.chosenCount > 0
                onClicked: root.openOrTake(-1)
            }
        }
    }
}
