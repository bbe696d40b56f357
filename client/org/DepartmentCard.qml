import QtQuick
import Veltan.Ui
import Veltan.Org

// One department of the list: its row (name, member count, caret) and, while selected, the
// unfolded rows below it.
Column {
    id: root

    required property int index
    required property string name
    required property string memberCountText
    property OrgStructure screen
    readonly property bool selected: screen && screen.selectedIndex === index

    spacing: 10

    ButtonBase {
        id: row
        objectName: "departmentRow"
        width: root.width
        height: 55
        leftPadding: 10
        rightPadding: 10
        focusRadius: 10
        text: root.name
        onClicked: root.screen.select(root.index)

        background: Rectangle {
            radius: 10
            color: root.selected || row.hovered ? Theme.quietSurface : "transparent"
        }
        contentItem: Item {
            Column {
                anchors.left: parent.left
                anchors.right: caret.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter

                ThemeText {
                    width: parent.width
                    text: root.name
                    elide: Text.ElideRight
                }
                ThemeText {
                    width: parent.width
                    text: root.memberCountText
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.semibold
                    elide: Text.ElideRight
                }
            }
            HoverIcon {
                id: caret
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "caret-down"
                size: 20
                hot: root.selected || row.hovered || row.visualFocus
                rotation: root.selected ? 180 : 0
                Behavior on rotation {
                    NumberAnimation { duration: 175 }
                }
            }
        }
    }

    Loader {
        objectName: "unfolded"
        active: root.selected
        visible: active
        width: root.width
        sourceComponent: Column {
            id: unfolded
            leftPadding: 5
            rightPadding: 5
            spacing: 10
            opacity: 0
            transform: Translate { id: slide; y: -10 }
            Component.onCompleted: appear.start()

            ParallelAnimation {
                id: appear
                NumberAnimation { target: unfolded; property: "opacity"; to: 1; duration: 175 }
                NumberAnimation { target: slide; property: "y"; to: 0; duration: 175 }
            }

            Repeater {
                model: root.screen.unfoldedRows
                delegate: MemberRow {
                    width: root.width - 10
                }
            }
            ThemeText {
                objectName: "moreMembers"
                visible: text !== ""
                text: root.screen.moreText
                color: Theme.textSecondary
            }
        }
    }
}
