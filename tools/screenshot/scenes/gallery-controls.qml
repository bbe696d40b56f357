// size: 1000x760
import QtQuick
import Veltan.Ui

// The theme and the base controls in their states, for comparing with the design by eye.
Rectangle {
    color: Theme.pageBackground

    component Caption: ThemeText {
        color: Theme.textSecondary
        font.pixelSize: Theme.textXs
    }

    Column {
        x: 30
        y: 25
        spacing: 18

        Row {
            spacing: 24
            Column {
                spacing: 4
                Caption { text: "Roboto 400 / 500 / 600 / 700, 16 px" }
                Repeater {
                    model: [Theme.regular, Theme.medium, Theme.semibold, Theme.bold]
                    ThemeText {
                        required property int modelData
                        text: "Вход в систему — Sign in " + modelData
                        font.pixelSize: Theme.textBase
                        font.weight: modelData
                    }
                }
            }
            Column {
                spacing: 4
                Caption { text: "GradientText 24 px semibold, 18 px bold" }
                GradientText {
                    text: "CRM Вельтан"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text2xl
                    font.weight: Theme.semibold
                }
                GradientText {
                    text: "CRM Вельтан"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textLg
                    font.weight: Theme.bold
                }
            }
            Column {
                spacing: 4
                Caption { text: "Text scale 12 … 36" }
                Row {
                    spacing: 8
                    Repeater {
                        model: [12, 14, 16, 18, 20, 24, 30, 36]
                        ThemeText {
                            required property int modelData
                            text: "Я" + modelData
                            font.pixelSize: modelData
                            font.weight: Theme.semibold
                        }
                    }
                }
            }
        }

        Caption { text: "GradientButton: plain, with icon, hovered (glow), disabled" }
        Row {
            spacing: 24
            GradientButton { text: "Войти" }
            GradientButton { text: "Проверить обновления"; iconName: "arrow-clockwise" }
            Item {
                width: hovered.width
                height: hovered.height
                AccentGlow { anchors.fill: parent; shown: true }
                GradientButton { id: hovered; text: "Опубликовать"; iconName: "check" }
            }
            GradientButton { text: "Сменить пароль"; enabled: false }
        }

        Caption { text: "LabelledTextField: required empty, filled, filled, password in error with eye, in error and focused (red ring), disabled" }
        Grid {
            columns: 3
            columnSpacing: 24
            rowSpacing: 15
            LabelledTextField {
                width: 300; caption: "Адрес портала"; placeholder: "Введите адрес портала"
                leftIconName: "globe"; required: true
            }
            LabelledTextField {
                width: 300; caption: "Почта"; placeholder: "Введите почту"
                leftIconName: "envelope"; value: "ivanov@veltan.ru"
            }
            LabelledTextField {
                width: 300; caption: "Заголовок"; placeholder: "Введите заголовок новости"
                required: true; value: "Новый офис"
            }
            LabelledTextField {
                width: 300; caption: "Пароль"; placeholder: "Введите пароль"
                leftIconName: "lock"; value: "1234567"; error: true; password: true
                rightIconName: "eye"
            }
            LabelledTextField {
                width: 300; caption: "Название отдела"; required: true; value: "Отдел; продаж"
                error: true
                Component.onCompleted: focusInput()
            }
            LabelledTextField {
                width: 300; caption: "Текущий пароль"; leftIconName: "lock"
                value: "\u2022".repeat(20); enabled: false
            }
        }

        Row {
            spacing: 24
            Column {
                spacing: 6
                Caption { text: "Icons 22 px bold: success, error; 20 px idle and hovered" }
                Row {
                    spacing: 12
                    Icon { name: "check-circle"; size: 22; color: Theme.success }
                    Icon { name: "x-circle"; size: 22; color: Theme.error }
                    Icon { name: "house"; size: 20 }
                    Icon { name: "house"; size: 20; color: Theme.textPrimary }
                    Icon { name: "smiley-sad"; weight: "regular"; size: 20 }
                }
            }
            Column {
                spacing: 6
                Caption { text: "Palette" }
                Row {
                    spacing: 4
                    Repeater {
                        model: [Theme.pageBackground, Theme.sidebarBackground, Theme.panel,
                                Theme.panelBorder, Theme.inputBackground, Theme.inputBorder,
                                Theme.textSecondary, Theme.textPrimary, Theme.accentStart,
                                Theme.accentEnd, Theme.error, Theme.success, Theme.sidebarHover,
                                Theme.fieldIconHover, Theme.badgeBackground, Theme.infoAccent]
                        Rectangle {
                            required property color modelData
                            width: 26; height: 26; radius: 4; color: modelData
                            border.color: Theme.panelBorder
                        }
                    }
                }
            }
        }

        Caption { text: "LoadingOverlay over a panel" }
        Rectangle {
            width: 450
            height: 110
            radius: 15
            color: Theme.panel
            border.color: Theme.panelBorder
            ThemeText { x: 25; y: 25; text: "Вход в систему"; font.pixelSize: Theme.textBase; font.weight: Theme.semibold }
            LoadingOverlay { radius: parent.radius }
        }
    }
}
