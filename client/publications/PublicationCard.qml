import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Publications

// A publication as a card, from a card row's roles: `wide` is the featured news card (200 px
// high, the preview at the left, every tag), otherwise the grid card (300 px high, the preview
// on top, the first tag only). A click anywhere opens it; the pencil and the trash can, shown to
// those who may use them, run only their own action.
// Outputs: openClicked(), editClicked(), deleteClicked().
ButtonBase {
    id: root

    property bool wide: false
    property string publicationId
    property string title
    property string excerpt
    property string authorName
    property string date
    property string categoryLabel
    property string preview
    property var tags: []
    property bool pinned
    property bool canEdit
    // Wide card: the window's width, which bounds its text block.
    property real windowWidth: 1280

    signal openClicked
    signal editClicked
    signal deleteClicked

    implicitHeight: wide ? 200 : 300
    text: title
    Accessible.name: title
    focusRadius: 15
    onClicked: root.openClicked()

    background: Rectangle {
        radius: 15
        color: root.hovered ? Theme.quietSurface : Theme.panel
        border.width: 1
        border.color: Theme.panelBorder
        Behavior on color {
            ColorAnimation { duration: Theme.transitionMs }
        }
    }

    contentItem: Item {
        PortalImage {
            id: picture
            visible: root.preview !== ""
            x: 1
            y: 1
            width: root.wide ? Math.min(300, parent.width / 2) : parent.width - 2
            height: root.wide ? parent.height - 2 : 125
            source: root.preview
            topRadius: 14
            leftSide: root.wide
        }

        Item {
            id: body
            readonly property real padding: root.wide ? 15 : 10
            x: (root.wide && picture.visible ? picture.width + 1 : 0) + padding
            y: (!root.wide && picture.visible ? picture.height + 1 : 0) + padding
            width: parent.width - x - padding
            height: parent.height - y - padding

            Column {
                width: parent.width
                spacing: 10

                CardMeta {
                    categoryLabel: root.categoryLabel
                    date: root.date
                    pinned: root.pinned
                }
                Column {
                    width: root.wide ? Math.min(parent.width - 70,
                                                root.windowWidth * (picture.visible ? 0.46 : 0.715))
                                     : parent.width
                    spacing: 5

                    ThemeText {
                        width: parent.width
                        text: root.title
                        font.pixelSize: Theme.textSm
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    ThemeText {
                        width: parent.width
                        text: root.excerpt
                        font.pixelSize: Theme.textXs
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                        maximumLineCount: root.wide ? 4 : 3
                        elide: Text.ElideRight
                    }
                }
            }

            RowLayout {
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 5

                CardAuthor {
                    Layout.fillWidth: true
                    name: root.authorName
                }
                Repeater {
                    model: root.wide ? root.tags : (root.tags.length > 0 ? [root.tags[0]] : [])

                    TagChip {
                        required property string modelData
                        text: modelData
                        maximumWidth: root.wide ? 150 : 125
                    }
                }
            }
        }

        CardActions {
            visible: root.canEdit
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 10
            anchors.rightMargin: 10
            title: root.title
            onEditClicked: root.editClicked()
            onDeleteClicked: root.deleteClicked()
        }
    }
}
