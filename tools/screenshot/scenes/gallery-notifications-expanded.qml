// size: 900x300
import QtQuick
import Veltan.Ui

// The same three notifications with the pointer over the stack: one under another, 15 px
// apart, the oldest at the top. An "info" notification looks like an error.
Rectangle {
    color: Theme.pageBackground

    ThemeText {
        x: 25
        y: 25
        text: "Указатель над стопкой: старое сверху"
        color: Theme.textSecondary
    }

    NotificationStack {
        anchors.fill: parent
        z: 50
        expanded: true // what hovering a card does
    }

    Component.onCompleted: {
        Notifications.notify("success", "Файл сохранён в папку «Загрузки». Нажмите, чтобы открыть папку с загруженным файлом", () => {})
        Notifications.notify("info", "Вам нужно повторно войти в систему", null)
        Notifications.notify("success", "Новость успешно создана", null)
    }
}
