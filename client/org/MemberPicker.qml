import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// "Сотрудники" and its picker; the open list takes its place in the column and stays open while
// members are chosen.
ColumnLayout {
    id: root

    property DepartmentForm form

    spacing: 10

    ThemeText {
        text: "Сотрудники"
        font.weight: Theme.semibold
    }
    PickerBox {
        objectName: "memberBox"
        Layout.fillWidth: true
        open: root.form.memberListOpen
        text: "Выберите сотрудников отдела"
        onClicked: root.form.toggleMemberList()

        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: "Выберите сотрудников отдела"
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
    Loader {
        objectName: "memberList"
        Layout.fillWidth: true
        visible: active
        active: root.form.memberListOpen
        sourceComponent: PickerList {
            model: root.form.memberOptions
            emptyText: "Нет свободных сотрудников для выбора"
            quietOptions: true
            onPicked: userId => root.form.toggleMember(userId)
        }
    }
}
