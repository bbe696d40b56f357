import QtQuick
import Veltan.Ui

// One employee of the directory, from the card model's roles: the initial in a circle, name and
// position, department, e-mail and phone, "Подробнее", and the pencil and trash icons for those
// who may use them. Outputs: detailsClicked(), editClicked(), deleteClicked().
Rectangle {
    id: root

    required property string employeeId
    required property string fullName
    required property string position
    required property string initial
    required property string department
    required property string email
    required property string phone
    required property bool canEdit
    required property bool canDelete
    // An administrator's cards leave room for the icons on every card; any other card leaves it
    // where it shows an icon, so a manager's pencil never covers a name.
    property bool actionsColumn: false
    readonly property bool reservesActions: actionsColumn || canEdit || canDelete

    signal detailsClicked
    signal editClicked
    signal deleteClicked

    implicitHeight: content.implicitHeight + 30
    radius: 15
    color: Theme.panel
    border.width: 1
    border.color: Theme.panelBorder

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 15
        spacing: 15

        Row {
            objectName: "identityRow"
            width: parent.width - (root.reservesActions ? 35 : 0)
            spacing: 10

            Rectangle {
                width: 40
                height: 40
                radius: 20
                color: Theme.quietSurface

                ThemeText {
                    anchors.centerIn: parent
                    text: root.initial
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textBase
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 50

                ThemeText {
                    width: parent.width
                    text: root.fullName
                    elide: Text.ElideRight
                }
                ThemeText {
                    width: parent.width
                    text: root.position
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textXs
                    elide: Text.ElideRight
                }
            }
        }

        Column {
            x: 50
            width: parent.width - 50
            spacing: 5

            InfoLine {
                width: parent.width
                iconName: "building-office"
                text: root.department
            }
            InfoLine {
                width: parent.width
                iconName: "envelope"
                text: root.email
            }
            InfoLine {
                width: parent.width
                iconName: "phone"
                text: root.phone
            }
        }

        ButtonBase {
            id: more
            objectName: "detailsButton"
            x: 50
            width: parent.width - 50
            implicitHeight: 30
            text: "Подробнее"
            Accessible.name: "Подробнее: " + root.fullName
            focusRadius: 7.5
            onClicked: root.detailsClicked()

            background: Rectangle {
                radius: 7.5
                color: Theme.inputBackground
                border.width: 1
                border.color: Theme.inputBorder
            }
            contentItem: ThemeText {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: more.text
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
                color: more.hovered || more.visualFocus ? Theme.textPrimary : Theme.textSecondary
                Behavior on color {
                    ColorAnimation { duration: Theme.transitionMs }
                }
            }
        }
    }

    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 15
        spacing: 7.5

        CardAction {
            objectName: "editButton"
            visible: root.canEdit
            iconName: "note-pencil"
            Accessible.name: "Редактировать: " + root.fullName
            onClicked: root.editClicked()
        }
        CardAction {
            objectName: "deleteButton"
            visible: root.canDelete
            iconName: "trash"
            Accessible.name: "Удалить: " + root.fullName
            onClicked: root.deleteClicked()
        }
    }
}
