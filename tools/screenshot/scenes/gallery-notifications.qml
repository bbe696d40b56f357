// size: 900x300
import QtQuick
import Veltan.Ui

// The notification stack as the window shows it: the newest card in front, the two older ones
// peeking out below it at 95 % and 90 %.
Rectangle {
    color: Theme.pageBackground

    ThemeText {
        x: 25
        y: 25
        text: "Три уведомления, указатель не над стопкой"
        color: Theme.textSecondary
    }

    NotificationStack {
        anchors.fill: parent
        z: 50
    }

    Component.onCompleted: {
        Notifications.notify("success", "Файл сохранён в папку «Загрузки». Нажмите, чтобы открыть папку с загруженным файлом", () => {})
        Notifications.notify("error", "Вам нужно повторно войти в систему", null)
        Notifications.notify("success", "Новость успешно создана", null)
    }
}
