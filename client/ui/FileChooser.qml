import QtQuick
import Veltan.Ui

// The one file chooser of the client: the desktop's own where the desktop offers one (XDG desktop
// portal, else the platform's dialog), otherwise our own (FileChooserDialog.qml). It starts in the
// folder of the last choice, the home folder at first. When no chooser at all can be shown the
// user gets an error notification instead — never a crash.
// Inputs: title, nameFilters (["Изображения (*.png *.jpg)"]), multiple.
// Outputs: accepted() with selectedFiles / selectedFile set (every acceptance, the same files
// again too), rejected(). `busy` while a chooser is up.
//
//   FileChooser { id: chooser; multiple: true; nameFilters: ["Файлы (*.pdf *.txt)"]
//                 onAccepted: library.upload(selectedFiles) }
//   … chooser.open()
Item {
    id: root

    property string title: multiple ? "Выберите файлы" : "Выберите файл"
    property var nameFilters: []
    property bool multiple: false
    property var selectedFiles: []
    readonly property url selectedFile: selectedFiles.length > 0 ? selectedFiles[0] : ""
    readonly property bool busy: launcher.running || own.active
    // Our own chooser; tests point it elsewhere to see a chooser that cannot be shown.
    property url ownChooser: Qt.resolvedUrl("FileChooserDialog.qml")

    signal accepted
    signal rejected

    function open() {
        if (!busy)
            launcher.open(root)
    }

    function take(files) {
        selectedFiles = files
        accepted()
    }

    FileChooserLauncher {
        id: launcher
        title: root.title
        nameFilters: root.nameFilters
        multiple: root.multiple
        onChosen: files => root.take(files)
        onCancelled: root.rejected()
        onBuiltInNeeded: folder => {
            own.folder = folder
            own.active = true
        }
    }

    Loader {
        id: own
        objectName: "ownChooser"

        property string folder

        active: false
        source: active ? root.ownChooser : ""
        onStatusChanged: {
            if (status === Loader.Error) {
                active = false
                Notifications.error("Не удалось открыть окно выбора файлов")
                root.rejected()
            }
        }
        onLoaded: {
            item.title = root.title
            item.multiple = root.multiple
            item.nameFilters = root.nameFilters
            item.startFolder = own.folder
            item.open()
        }

        Connections {
            target: own.item
            ignoreUnknownSignals: true
            function onChosen(files) {
                launcher.remember(files)
                own.active = false
                root.take(files)
            }
            function onDismissed() {
                own.active = false
                root.rejected()
            }
        }
    }
}
