import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// The About screen's left panel: what the product is and what it offers, and the program's
// desktop settings. Its content scrolls under the heading.
Panel {
    id: root

    readonly property real contentHeight: heading.implicitHeight + 25 + content.implicitHeight
                                          + 2 * padding

    // Keeps what the keyboard reached inside the scrolled content in view.
    function reveal(item) {
        const top = item.mapToItem(scroll.contentItem, 0, 0).y
        if (top < scroll.contentY)
            scroll.contentY = top
        else if (top + item.height > scroll.contentY + scroll.height)
            scroll.contentY = top + item.height - scroll.height
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 25

        PanelHeading {
            id: heading
            title: "Информация"
            iconName: "info"
        }

        ScrollArea {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: content
                width: parent.width
                spacing: 25

                Column {
                    width: parent.width
                    spacing: 15

                    ProductMark {}
                    ThemeText {
                        width: parent.width
                        text: "Система управления корпоративными ресурсами предприятия"
                        wrapMode: Text.Wrap
                    }
                    ThemeText {
                        width: parent.width
                        text: "Современное решение для управления персоналом, документооборотом, новостями и базой знаний компании. Система обеспечивает централизованное хранение информации и эффективное взаимодействие между сотрудниками."
                        color: Theme.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }

                Rule {
                    width: parent.width
                }

                Column {
                    width: parent.width
                    spacing: 15

                    ThemeText {
                        text: "Основные возможности:"
                    }
                    Column {
                        width: parent.width
                        spacing: 10

                        Repeater {
                            model: ["· Управление профилями сотрудников",
                                "· Организационная структура компании", "· База знаний с категоризацией",
                                "· Новостная лента и объявления", "· Система управления файлами",
                                "· Глобальный поиск по системе"]

                            delegate: ThemeText {
                                required property string modelData
                                width: parent.width
                                text: modelData
                                color: Theme.textSecondary
                                font.pixelSize: 13
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                Rule {
                    width: parent.width
                }

                AboutDesktopSettings {
                    width: parent.width
                    onFocused: item => root.reveal(item)
                }
            }
        }
    }
}
