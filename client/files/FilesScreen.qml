import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Files
import Veltan.Workspace

// The section "folders": the company's shared files with their totals, the search and extension
// filters, the table (only the rows in sight are built), uploads through the system's file
// chooser or by dropping files on the screen (with their progress and "Отменить"), downloads with
// their transfer panel, and deletion from each row's menu.
SectionScreen {
    id: root

    readonly property alias library: library

    title: "Файлы"
    subtitle: "Управления корпоративными файлами"
    actionText: "Добавить файлы"
    actionIcon: "plus"
    actionShown: true
    actionEnabled: !library.uploading && !chooser.busy
    onActionClicked: chooser.open()

    FileLibrary {
        id: library
    }

    FileChooser {
        id: chooser
        objectName: "chooser"
        title: "Добавить файлы"
        multiple: true
        nameFilters: ["Файлы (*.png *.jpg *.jpeg *.gif *.webp *.txt *.doc *.docx *.odt *.pdf *.xlsx)"]
        // Every acceptance reports its choice, so the same files can be chosen again.
        onAccepted: library.upload(selectedFiles)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 25

        RowLayout {
            Layout.fillWidth: true
            spacing: 20.5

            StatTile {
                objectName: "countTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: "Всего файлов"
                value: library.fileCount
                iconName: "file"
            }
            StatTile {
                objectName: "sizeTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: "Общий размер"
                value: library.totalSize
                iconName: "download"
            }
        }

        UploadLine {
            objectName: "uploadLine"
            Layout.fillWidth: true
            library: root.library
        }

        FilterBar {
            Layout.fillWidth: true

            SearchField {
                objectName: "search"
                Layout.fillWidth: true
                placeholder: "Введите поисковый запрос..."
                value: library.searchText
                onEdited: text => library.searchText = text
            }
            DropdownSelector {
                objectName: "extensions"
                selectedLabel: library.extensionLabel
                options: library.extensionOptions
                onChosen: option => library.extension = option.code
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.panel
            border.width: 1
            border.color: Theme.panelBorder
            radius: 15

            FileColumns {
                id: columns
                width: table.width
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0

                Row {
                    Layout.fillWidth: true
                    leftPadding: columns.padding
                    rightPadding: columns.padding
                    topPadding: 20
                    bottomPadding: 20
                    spacing: columns.gap

                    Repeater {
                        model: [["Название", columns.flex], ["Тип", columns.fixed],
                                ["Размер", columns.fixed], ["Загрузил", columns.flex],
                                ["Дата", columns.fixed], ["", columns.menu]]
                        delegate: ThemeText {
                            required property var modelData
                            width: modelData[1]
                            text: modelData[0]
                            elide: Text.ElideRight
                        }
                    }
                }
                Rule {
                    Layout.fillWidth: true
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ScrollList {
                        id: table
                        objectName: "table"
                        anchors.fill: parent
                        model: library.rows
                        Accessible.name: "Файлы"

                        delegate: FileRow {
                            width: ListView.view.width
                            library: root.library
                        }
                    }
                    EmptyState {
                        objectName: "empty"
                        anchors.fill: parent
                        visible: library.rows.count === 0
                        message: "Файлы не найдены"
                    }
                }
            }
        }

        TransferPanel {
            objectName: "transferPanel"
            Layout.fillWidth: true
            downloads: library.downloads
        }
    }

    // Files dropped anywhere on the screen go up as if chosen.
    DropArea {
        id: drop
        objectName: "dropArea"
        anchors.fill: parent
        enabled: !library.uploading
        keys: ["text/uri-list"]
        // A row of this screen dragged out and let go over the window again stays a download:
        // only files from outside the program are uploaded.
        onEntered: drag => {
            if (drag.source)
                drag.accepted = false
        }
        onDropped: event => {
            if (event.hasUrls) {
                event.acceptProposedAction()
                library.uploadDropped(event.urls)
            }
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: 10
            visible: drop.containsDrag
            color: Qt.rgba(0, 0, 0, 0.6)
            radius: 15
            border.width: 2
            border.color: Theme.focus

            HoverLabel {
                anchors.centerIn: parent
                text: "Отпустите файлы, чтобы загрузить их"
                iconName: "upload-simple"
                hot: true
            }
        }
    }

    ConfirmDialog {
        objectName: "deleteDialog"
        shown: library.deleteAsked
        busy: library.deleting
        title: "Подтвердите удаление"
        iconName: "trash"
        description: "Вы уверены что хотите удалить этот файл?"
        confirmText: "Удалить"
        cancelText: "Отменить"
        onConfirmed: library.confirmDelete()
        onCancelled: library.cancelDelete()
    }
}
