import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Publications

// "Превью новости" of the news form: the chosen picture, or the box that opens the file chooser.
// Input: form (PublicationForm).
Panel {
    id: root

    property PublicationForm form

    FileChooser {
        id: chooser
        title: "Превью новости"
        nameFilters: ["Изображения (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)"]
        onAccepted: root.form.choosePreview(selectedFile)
    }

    implicitHeight: previewColumn.implicitHeight + 40

    ColumnLayout {
        id: previewColumn
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 11

        PanelHeading {
            title: "Превью новости"
            iconName: "image"
        }
        ButtonBase {
            id: previewBox
            objectName: "previewBox"
            Layout.fillWidth: true
            implicitHeight: 119
            Accessible.name: "Выбрать изображение превью"
            focusRadius: 7.5
            onClicked: chooser.open()

            background: Rectangle {
                radius: 7.5
                color: "transparent"
                border.width: 1
                border.color: Theme.textSecondary
            }
            contentItem: Item {
                Image {
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: form.previewFile !== ""
                    source: form.previewFile !== "" ? "file://" + form.previewFile : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                PortalImage {
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: form.previewFile === "" && form.previewAddress !== ""
                    source: visible ? form.previewAddress : ""
                }
                Column {
                    anchors.centerIn: parent
                    visible: form.previewFile === "" && form.previewAddress === ""
                    spacing: 6

                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "upload-simple"
                        size: 26
                    }
                    ThemeText {
                        text: "Нажмите для выбора изображения"
                        font.pixelSize: Theme.textXs
                        color: previewBox.hovered ? Theme.textPrimary
                                                  : Theme.textSecondary
                    }
                }
                IconButton {
                    objectName: "removePreview"
                    visible: form.previewFile !== "" || form.previewAddress !== ""
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 8
                    iconName: "x"
                    iconSize: 14
                    Accessible.name: "Убрать превью"
                    background: Rectangle {
                        radius: 7.5
                        color: Theme.panel
                    }
                    onClicked: form.removePreview()
                }
            }
        }
    }
}
