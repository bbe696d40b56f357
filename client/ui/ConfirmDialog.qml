import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltan.Ui

// Asks before a deletion: a panel in the middle of the window over a black 75 % layer that covers
// everything, the loading overlay included. It never closes by itself — not on a click on the
// layer, not on a key: the screen sets `shown` and clears it in its cancel action and after the
// confirmed operation. Every click runs its action once. While the screen reports `busy` (its
// request runs) the confirm button turns to a spinner and no button responds, so a deletion
// cannot be "cancelled" after it has been sent.
// Inputs: shown, busy, title, iconName, description, confirmText, cancelText.
// Outputs: confirmed(), cancelled() (also from the X at the top right).
//
//   ConfirmDialog {
//       shown: screen.deleting; title: "Подтвердите удаление"; iconName: "trash"
//       description: "Вы уверены что хотите удалить эту новость?"
//       confirmText: "Удалить"; cancelText: "Отменить"
//       onConfirmed: screen.deleteChosen(); onCancelled: screen.cancelDelete()
//   }
T.Popup {
    id: root

    property bool shown: false
    property bool busy: false
    property string title
    property string iconName
    property string description
    property string confirmText
    property string cancelText

    signal confirmed
    signal cancelled

    // The focus the dialog took it from: it goes back there when the dialog closes.
    property Item focusBefore: null

    visible: shown
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    // Keyboard users answer from the dialog itself: Tab walks its buttons, not the screen under it.
    focus: true
    closePolicy: T.Popup.NoAutoClose
    onAboutToShow: focusBefore = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }
    padding: 20
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: content.implicitHeight + topPadding + bottomPadding

    T.Overlay.modal: Rectangle {
        color: Theme.overlay
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 }
        NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 }
        NumberAnimation { property: "scale"; from: 1; to: 0.95; duration: 175 }
    }

    background: Rectangle {
        color: Theme.panel
        border.width: 1
        border.color: Theme.panelBorder
        radius: 15
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 20

        RowLayout {
            Layout.fillWidth: true

            PanelHeading {
                Layout.fillWidth: true
                title: root.title
                iconName: root.iconName
            }
            IconButton {
                objectName: "closeButton"
                iconName: "x"
                iconSize: 18
                enabled: !root.busy
                Accessible.name: "Закрыть"
                onClicked: root.cancelled()
            }
        }

        Column {
            Layout.alignment: Qt.AlignHCenter
            spacing: 15

            ThemeText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.description
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                OutlineButton {
                    objectName: "cancelButton"
                    text: root.cancelText
                    iconName: "x"
                    enabled: !root.busy
                    onClicked: root.cancelled()
                }
                GradientButton {
                    objectName: "confirmButton"
                    text: root.confirmText
                    iconName: root.busy ? "" : "check"
                    busy: root.busy
                    enabled: !root.busy
                    Accessible.description: root.busy ? "Выполняется" : ""
                    onClicked: root.confirmed()
                }
            }
        }
    }
}
