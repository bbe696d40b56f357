import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session
import Veltan.Workspace
import Veltan.People

// The section "profile": the signed-in employee's own record read-only, and the own password
// change. Until the record has arrived (and when it cannot be had) only the header shows.
SectionScreen {
    id: root

    readonly property alias details: person
    readonly property alias passwordDialog: passwordDialog

    title: "Мой профиль"
    subtitle: "Управление личной информацией и настройками безопасности"

    EmployeeDetails {
        id: person
        recordId: Session.profileId
        viewerRole: Session.role
        viewerId: Session.id
    }

    RowLayout {
        anchors.fill: parent
        visible: person.hasRecord
        spacing: 20

        PersonalInfoPanel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            details: person
        }
        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 270
            Layout.minimumWidth: 270
            Layout.fillHeight: true
            spacing: 20

            AccountPanel {
                Layout.fillWidth: true
                details: person
            }
            PasswordPanel {
                Layout.fillWidth: true
                onChangeClicked: passwordDialog.shown = true
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    PasswordDialog {
        id: passwordDialog
        objectName: "passwordDialog"
    }
}
