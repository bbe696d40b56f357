// size: 1200x800
import QtQuick
import Veltan.Ui
import Veltan.Workspace

// A confirmation dialog over the workspace while a loading overlay is up: the dialog lies above
// both, the sidebar included.
WorkspacePage {
    id: page

    LoadingOverlay {}

    ConfirmDialog {
        shown: true
        title: "Подтвердите удаление"
        iconName: "trash"
        description: "Вы уверены что хотите удалить эту новость?"
        confirmText: "Удалить"
        cancelText: "Отменить"
    }

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "ADMIN"
            page.navigation.email = "admin@veltan.com"
            page.navigation.chooseSection("news")
        }
    }
}
