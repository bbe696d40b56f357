import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// "Выбранные сотрудники (N)" and the chips of the chosen members, two to a row, scrolling.
ColumnLayout {
    id: root

    property DepartmentForm form

    spacing: 10

    ThemeText {
        objectName: "chosenCaption"
        text: root.form.chosenCaption
        font.weight: Theme.semibold
    }
    ScrollGrid {
        objectName: "chosenGrid"
        Layout.fillWidth: true
        Layout.fillHeight: true
        columns: 2
        gap: 10
        cellContentHeight: 49
        model: root.form.chosenMembers
        Accessible.name: root.form.chosenCaption

        delegate: MemberChip {
            width: GridView.view.cellWidth - 10
            onRemoved: root.form.removeMember(personId)
        }
    }
}
