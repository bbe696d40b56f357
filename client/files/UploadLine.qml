import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Files

// The running upload under the screen's header: what has gone of how much, the bar, and
// "Отменить". Input: library (the screen's FileLibrary); shown only while it uploads.
Rectangle {
    id: root

    property FileLibrary library

    visible: library && library.uploading
    implicitHeight: 60
    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder
    radius: 15

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 15
        spacing: 15

        Icon {
            name: "upload-simple"
            size: 18
            color: Theme.textPrimary
        }
        ThemeText {
            objectName: "uploadText"
            Layout.preferredWidth: 320
            text: root.library ? root.library.uploadText : ""
            elide: Text.ElideRight
        }
        TransferBar {
            Layout.fillWidth: true
            fraction: root.library ? root.library.uploadFraction : 0
        }
        SmallButton {
            objectName: "cancelUpload"
            text: "Отменить"
            iconName: "x"
            Accessible.name: "Отменить загрузку файлов"
            onClicked: root.library.cancelUpload()
        }
    }
}
