import QtQuick
import Veltan.Ui
import Veltan.Files

// One row of the files table: title, extension badge, size, uploader, date and the menu button,
// in the table's six columns; a rule under every row but the last. The row menu hangs off the row.
// Inputs: the model roles, library (the screen's FileLibrary).
Item {
    id: root

    required property string fileId
    required property string title
    required property string extension
    required property string sizeText
    required property string uploader
    required property string date
    required property bool menuOpen
    required property bool last
    property FileLibrary library
    // Set while the list keeps this delegate aside for reuse: its roles are not updated then, so
    // its menu must not stay up for a row that is gone.
    property bool pooled: false

    ListView.onPooled: pooled = true
    ListView.onReused: pooled = false

    FileColumns {
        id: columns
        width: root.width
    }

    implicitHeight: 32 + 25

    // Dragged out of the window, the row carries its file to the desktop or a file manager; the
    // system drag starts once the file is here (at once when it was fetched before).
    MouseArea {
        id: dragArea
        anchors.fill: parent
        preventStealing: true
        drag.target: dragCarrier
        drag.threshold: 8
        drag.onActiveChanged: {
            if (drag.active) {
                root.library.prepareDragOut(root.fileId)
            }
        }
        onReleased: {
            dragCarrier.Drag.active = false
            dragCarrier.x = 0
            dragCarrier.y = 0
        }
    }
    Item {
        id: dragCarrier
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction
        Drag.proposedAction: Qt.CopyAction
    }
    Connections {
        target: root.library
        function onDragOutReady(fileId, copy) {
            if (fileId === root.fileId && dragArea.drag.active) {
                dragCarrier.Drag.mimeData = { "text/uri-list": copy.toString() }
                // An earlier drag that ended outside the window may have left it set.
                dragCarrier.Drag.active = false
                dragCarrier.Drag.active = true
            }
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: columns.padding
        anchors.rightMargin: columns.padding
        spacing: columns.gap

        ThemeText {
            width: columns.flex
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            elide: Text.ElideRight
        }
        Item {
            width: columns.fixed
            height: parent.height

            ExtensionBadge {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width)
                text: root.extension
            }
        }
        ThemeText {
            width: columns.fixed
            anchors.verticalCenter: parent.verticalCenter
            text: root.sizeText
            font.weight: Theme.regular
            elide: Text.ElideRight
        }
        Row {
            width: columns.flex
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "user"
                size: 18
                color: Theme.textSecondary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 23
                text: root.uploader
                font.weight: Theme.regular
                elide: Text.ElideRight
            }
        }
        ThemeText {
            width: columns.fixed
            anchors.verticalCenter: parent.verticalCenter
            text: root.date
            font.weight: Theme.regular
            elide: Text.ElideRight
        }
        ButtonBase {
            id: menuButton
            objectName: "menuButton"
            width: columns.menu
            height: columns.menu
            anchors.verticalCenter: parent.verticalCenter
            focusRadius: 7.5
            Accessible.name: "Действия с файлом " + root.title
            onClicked: root.library.toggleMenu(root.fileId)

            background: Rectangle {
                radius: 7.5
                readonly property bool lit: root.menuOpen || menuButton.hovered
                color: lit ? Theme.inputBackground : "transparent"
                border.width: lit ? 1 : 0
                border.color: Theme.quietSurface
            }
            contentItem: Item {
                HoverIcon {
                    anchors.centerIn: parent
                    name: "dots-three-vertical"
                    size: 24
                    hot: root.menuOpen || menuButton.hovered || menuButton.visualFocus
                }
            }
        }
    }

    Rule {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !root.last
    }

    FileRowMenu {
        objectName: "rowMenu"
        shown: root.menuOpen && !root.pooled
        button: menuButton
        onDownloadChosen: root.library.download(root.fileId)
        onDeleteChosen: root.library.askDelete(root.fileId)
    }
}
