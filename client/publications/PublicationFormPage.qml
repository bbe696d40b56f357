import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session
import Veltan.Publications

// The editor form of a news item (news: true) or an article, in place of the screen's list.
// Inputs: news, initial (the entry being edited, {} for a new one; read when the form opens).
// Outputs: saved(publication) then closed() after a save; closed() alone from "Назад" and
// "Отменить", after the window's question when the form holds changes.
FormPage {
    id: root

    property bool news: true
    property var initial: ({})
    readonly property alias form: form

    signal saved(var publication)

    PublicationForm {
        id: form
        news: root.news
        initial: root.initial
        viewerRole: Session.role
        viewerName: Session.fullName
        onSaved: publication => root.saved(publication)
        onClosed: root.closed()
    }

    FileChooser {
        id: chooser
        title: "Превью новости"
        nameFilters: ["Изображения (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)"]
        onAccepted: form.choosePreview(selectedFile)
    }

    saveText: form.editing ? "Сохранить" : "Опубликовать"
    canSave: form.canSave
    modified: form.modified
    busy: form.busy
    onSaveClicked: form.save()

    RowLayout {
        anchors.fill: parent
        spacing: 20

        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 20

                PanelHeading {
                    title: "Основная информация"
                    iconName: "file-text"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 15

                    LabelledTextField {
                        id: titleField
                        objectName: "title"
                        Layout.fillWidth: true
                        caption: "Заголовок"
                        required: true
                        placeholder: "Введите заголовок новости"
                        maximumLength: 200
                        value: form.title
                        error: form.titleError
                        onEdited: text => form.title = text
                    }
                    ColumnLayout {
                        id: contentColumn
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: 10

                        ThemeText {
                            text: "Содержание <font color=\"" + Theme.error + "\">*</font>"
                            textFormat: Text.StyledText
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.semibold
                        }
                        RichTextEditor {
                            objectName: "content"
                            Layout.fillWidth: true
                            Layout.maximumWidth: root.Window.width * 0.465
                            Layout.fillHeight: true
                            initialContent: root.initial.content ?? ""
                            kind: root.news ? "news" : "article"
                            error: form.contentError
                            fillHeight: contentColumn.height - 75
                            onContentEdited: html => form.content = html
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        LabelledTextField {
                            id: tagField
                            objectName: "tagInput"
                            Layout.fillWidth: true
                            caption: "Теги"
                            placeholder: "Введите тег новости и добавьте его"
                            maximumLength: 50
                            value: form.tagInput
                            onEdited: text => form.tagInput = text
                        }
                        GradientButton {
                            objectName: "addTag"
                            Layout.alignment: Qt.AlignBottom
                            implicitWidth: 35
                            implicitHeight: 35
                            iconName: "plus"
                            iconSize: 19
                            Accessible.name: "Добавить тег"
                            enabled: form.canAddTag
                            // The button turns off with the emptied field: typing goes on
                            // in the field instead of the focus falling out of the form.
                            onClicked: {
                                form.addTag()
                                tagField.focusInput()
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        ThemeText {
                            text: "Выбранные теги (" + form.tags.length + "/5)"
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.semibold
                        }
                        Row {
                            Layout.fillWidth: true
                            height: 26
                            spacing: 10

                            ThemeText {
                                visible: form.tags.length === 0
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Нет выбранных"
                                font.pixelSize: Theme.textSm
                                color: Theme.textSecondary
                            }
                            Repeater {
                                model: form.tags

                                Row {
                                    required property string modelData
                                    required property int index
                                    spacing: 5

                                    TagChip {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData
                                    }
                                    IconButton {
                                        width: 26
                                        height: 26
                                        iconName: "x"
                                        iconSize: 16
                                        hoverColor: Theme.inputBackground
                                        Accessible.name: "Убрать тег " + modelData
                                        background: Rectangle {
                                            radius: 7.5
                                            color: parent.hovered ? Theme.inputBackground
                                                                  : "transparent"
                                            border.width: 1
                                            border.color: Theme.smallButtonBorder
                                        }
                                        onClicked: form.removeTag(index)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: false
            Layout.minimumWidth: 270
            Layout.preferredWidth: 270
            Layout.alignment: Qt.AlignTop
            spacing: 20

            Panel {
                Layout.fillWidth: true
                implicitHeight: settings.implicitHeight + 40

                ColumnLayout {
                    id: settings
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 11

                    PanelHeading {
                        title: "Настройки публикации"
                        iconName: "gear"
                    }
                    DropdownSelector {
                        objectName: "category"
                        Layout.fillWidth: true
                        selectedLabel: form.categoryLabel
                        options: form.categoryOptions
                        onChosen: option => form.category = option.code
                    }
                    Rule {
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        ThemeText {
                            Layout.fillWidth: true
                            text: "Закрепить"
                            font.pixelSize: Theme.textSm
                        }
                        PinnedSwitch {
                            objectName: "pinned"
                            checked: form.pinned
                            onToggled: form.pinned = checked
                        }
                    }
                }
            }

            Panel {
                visible: root.news
                Layout.fillWidth: true
                implicitHeight: previewColumn.implicitHeight + 40

                ColumnLayout {
                    id: previewColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 11

                    PanelHeading {
                        title: "Превью новости"
                        iconName: "image"
                    }
                    ButtonBase {
                        id: previewBox
                        objectName: "previewBox"
                        Layout.fillWidth: true
                        implicitHeight: 119
                        Accessible.name: "Выбрать изображение превью"
                        focusRadius: 7.5
                        onClicked: chooser.open()

                        background: Rectangle {
                            radius: 7.5
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.textSecondary
                        }
                        contentItem: Item {
                            Image {
                                anchors.fill: parent
                                anchors.margins: 1
                                visible: form.previewFile !== ""
                                source: form.previewFile !== "" ? "file://" + form.previewFile : ""
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                            }
                            PortalImage {
                                anchors.fill: parent
                                anchors.margins: 1
                                visible: form.previewFile === "" && form.previewAddress !== ""
                                source: visible ? form.previewAddress : ""
                            }
                            Column {
                                anchors.centerIn: parent
                                visible: form.previewFile === "" && form.previewAddress === ""
                                spacing: 6

                                Icon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: "upload-simple"
                                    size: 26
                                }
                                ThemeText {
                                    text: "Нажмите для выбора изображения"
                                    font.pixelSize: Theme.textXs
                                    color: previewBox.hovered ? Theme.textPrimary
                                                              : Theme.textSecondary
                                }
                            }
                            IconButton {
                                objectName: "removePreview"
                                visible: form.previewFile !== "" || form.previewAddress !== ""
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.margins: 8
                                iconName: "x"
                                iconSize: 14
                                Accessible.name: "Убрать превью"
                                background: Rectangle {
                                    radius: 7.5
                                    color: Theme.panel
                                }
                                onClicked: form.removePreview()
                            }
                        }
                    }
                }
            }

            Panel {
                Layout.fillWidth: true
                implicitHeight: Math.min(203, info.implicitHeight + 40)
                clip: true

                ColumnLayout {
                    id: info
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 11

                    PanelHeading {
                        title: "Информация о статье"
                        iconName: "info"
                    }
                    Repeater {
                        model: [
                            {"caption": "Категория", "value": form.categoryLabel},
                            {"caption": "Автор", "value": form.authorText},
                            {"caption": "Дата публикации", "value": Dates.numericDate(form.date)}
                        ]

                        Column {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 6

                            ThemeText {
                                text: parent.modelData.caption
                                font.pixelSize: Theme.textXs
                                color: Theme.textSecondary
                            }
                            ThemeText {
                                width: parent.width
                                text: parent.modelData.value
                                font.pixelSize: Theme.textSm
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }

    // Typing can start at once, in the title.
    Component.onCompleted: titleField.focusInput()
}
