import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltan.Ui

// The menu of a file row: "Скачать" and "Удалить". It drops 50 px below the row's top, its right
// edge 60 px from the row's, sliding down 10 px while it fades in over 175 ms (the reverse on
// closing). Choosing an item leaves it open: it follows `shown` only. It takes the keyboard focus
// when it opens, so Tab walks its items, and hands it back to `button` when it closes.
// Inputs: shown, button. Outputs: downloadChosen(), deleteChosen().
T.Popup {
    id: root

    property bool shown: false
    property Item button
    readonly property real restY: 50

    signal downloadChosen
    signal deleteChosen

    visible: shown
    x: parent ? parent.width - 60 - width : 0
    y: restY
    padding: 5
    closePolicy: T.Popup.NoAutoClose
    focus: true
    onAboutToHide: {
        if (root.activeFocus && root.button)
            root.button.forceActiveFocus(Qt.TabFocusReason)
    }
    implicitWidth: items.implicitWidth + leftPadding + rightPadding
    implicitHeight: items.implicitHeight + topPadding + bottomPadding

    enter: Transition {
        NumberAnimation { property: "y"; from: root.restY - 10; to: root.restY; duration: 175 }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "y"; from: root.restY; to: root.restY - 10; duration: 175 }
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 }
    }

    background: Rectangle {
        radius: 7.5
        color: Theme.inputBackground
        border.width: 1
        border.color: Theme.quietSurface
    }

    contentItem: ColumnLayout {
        id: items
        spacing: 5

        FileRowMenuItem {
            objectName: "downloadItem"
            Layout.fillWidth: true
            text: "Скачать"
            iconName: "download"
            onClicked: root.downloadChosen()
        }
        FileRowMenuItem {
            objectName: "deleteItem"
            Layout.fillWidth: true
            text: "Удалить"
            iconName: "trash"
            onClicked: root.deleteChosen()
        }
    }
}
