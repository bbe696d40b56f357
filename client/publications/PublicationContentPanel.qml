import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Publications

// "Основная информация" of the publication form: the title, the content in the rich-text
// editor and the tags. Inputs: form (PublicationForm), news, initial (the entry being edited).
Panel {
    id: root

    property PublicationForm form
    property bool news: true
    property publicationEntry initial

    // Typing can start at once, in the title.
    function focusTitle() {
        titleField.focusInput()
    }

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
                    initialContent: root.initial.content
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
