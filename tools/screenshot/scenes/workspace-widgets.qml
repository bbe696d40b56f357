// size: 1200x800
import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Workspace

// The shared workspace widgets side by side, a drop-down list open, for comparing by eye.
Rectangle {
    color: Theme.pageBackground

    ColumnLayout {
        x: 25
        y: 25
        width: parent.width - 50
        spacing: 25

        FilterBar {
            Layout.fillWidth: true

            SearchField {
                Layout.fillWidth: true
                placeholder: "Поиск новостей..."
            }
            DropdownSelector {
                id: categories
                selectedLabel: "Все категории"
                options: ListModel {
                    ListElement { code: "all"; label: "Все категории" }
                    ListElement { code: "events"; label: "События" }
                    ListElement { code: "achievements"; label: "Достижения" }
                    ListElement { code: "press"; label: "Пресс-релизы" }
                }
            }
            DropdownSelector {
                selectedLabel: "Сначала новые"
                options: ListModel {
                    ListElement { code: "new"; label: "Сначала новые" }
                }
            }
        }

        RowLayout {
            spacing: 20
            OutlineButton { text: "Назад"; iconName: "arrow-left" }
            OutlineButton { text: "Отменить"; iconName: "x" }
            SmallButton { text: "Редактировать"; iconName: "pencil-simple" }
            SmallButton { text: "Удалить"; iconName: "trash" }
            SmallButton { Layout.preferredWidth: 220; padded: false; text: "Изменить пароль" }
            TodayLabel {}
        }

        RowLayout {
            spacing: 20
            Item {
                Layout.preferredWidth: 120
                Layout.preferredHeight: 24
                CategoryBadge { text: "Пресс-релизы и очень длинная категория" }
            }
            CategoryBadge { text: "События" }
            TagChip { text: "корпоратив" }
            TagChip { text: "очень-длинный-тег-из-тридцати" }
            PanelHeading { title: "Правообладатель"; iconName: "copyright" }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 20.5
            StatTile { Layout.fillWidth: true; Layout.preferredWidth: 1; caption: "Всего файлов"; value: "1 024"; iconName: "folder" }
            StatTile { Layout.fillWidth: true; Layout.preferredWidth: 1; caption: "Очень длинная подпись плитки, которая не помещается"; value: "12345678901234567890123"; iconName: "users" }
        }

        Panel {
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            EmptyState { anchors.fill: parent; message: "Новости не найдены" }
        }
    }

    Timer {
        running: true
        interval: 0
        onTriggered: categories.toggle()
    }
}
