import QtQuick
import Veltan.Ui
import Veltan.Shell

// The About screen's desktop settings: start with the session (minimised to the tray), keep the
// program in the tray when its window closes, announce new news and articles. Each switch is
// saved at once and read back from the settings, so one that could not be applied flips back.
Column {
    id: root

    // A switch took the keyboard focus: the panel scrolls it into view.
    signal focused(Item item)

    spacing: 15

    ThemeText {
        text: "Настройки программы:"
    }
    Column {
        width: parent.width
        spacing: 10

        CheckBox {
            objectName: "startWithSession"
            onActiveFocusChanged: if (activeFocus) root.focused(this)
            text: "Запускать вместе с системой (свёрнутой в трей)"
            checked: DesktopSettings.startWithSession
            onToggled: {
                DesktopSettings.startWithSession = checked
                checked = Qt.binding(() => DesktopSettings.startWithSession)
            }
        }
        CheckBox {
            objectName: "keepInTray"
            onActiveFocusChanged: if (activeFocus) root.focused(this)
            text: "Сворачивать в трей при закрытии окна"
            checked: DesktopSettings.keepInTray
            onToggled: {
                DesktopSettings.keepInTray = checked
                checked = Qt.binding(() => DesktopSettings.keepInTray)
            }
        }
        CheckBox {
            objectName: "notifyPublications"
            onActiveFocusChanged: if (activeFocus) root.focused(this)
            text: "Уведомлять о новых новостях и статьях"
            checked: DesktopSettings.notifyPublications
            onToggled: {
                DesktopSettings.notifyPublications = checked
                checked = Qt.binding(() => DesktopSettings.notifyPublications)
            }
        }
    }
    ThemeText {
        width: parent.width
        visible: !DesktopSettings.trayAvailable
        text: "Рабочий стол не показывает значки в трее: окно закрывается как обычно, а при автозапуске программа открывается свёрнутой."
        color: Theme.textSecondary
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
}
