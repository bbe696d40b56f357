import QtQuick
import Veltan.Ui

// The About screen's left panel: what the product is and what it offers.
Panel {
    id: root

    readonly property real contentHeight: content.implicitHeight + 2 * padding

    Column {
        id: content
        width: parent.width
        spacing: 25

        PanelHeading {
            title: "Информация"
            iconName: "info"
        }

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
    }
}
