import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// "Информация об отделе": what will be saved, as it is typed and chosen.
Panel {
    id: root

    property DepartmentForm form

    implicitHeight: content.implicitHeight + 2 * padding

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 20

        PanelHeading {
            title: "Информация об отделе"
            iconName: "info"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            SummaryValue {
                caption: "Название"
                value: root.form.summaryName
            }
            SummaryValue {
                caption: "Руководитель"
                value: root.form.summaryHead
            }
            Column {
                Layout.fillWidth: true

                ThemeText {
                    text: "Состав отдела"
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textXs
                }
                ThemeText {
                    objectName: "noMembersChosen"
                    visible: root.form.avatars.length === 0
                    text: "Не выбран"
                }
                MemberAvatars {
                    objectName: "avatars"
                    visible: root.form.avatars.length > 0
                    letters: root.form.avatars
                    extra: root.form.extraMembers
                }
            }
        }
    }
}
