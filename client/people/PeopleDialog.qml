import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Veltan.Ui

// A dialog of the people screens: a panel in the middle of the window over a black 75 % layer,
// fading in while it grows from 95 % (175 ms), and out in reverse. Only its close cross closes
// it (closeRequested); the screen sets `shown`. Children go under the heading row, 20 px apart.
// Inputs: shown, title, iconName, minimumWidth. Output: closeRequested().
T.Popup {
    id: root

    property bool shown: false
    property string title
    property string iconName
    property real minimumWidth: 0
    default property alias content: body.data

    signal closeRequested

    visible: shown
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    padding: 20
    implicitWidth: Math.max(minimumWidth, layout.implicitWidth + leftPadding + rightPadding)
    implicitHeight: layout.implicitHeight + topPadding + bottomPadding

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
        id: layout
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
                Accessible.name: "Закрыть"
                onClicked: root.closeRequested()
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 20
        }
    }
}
