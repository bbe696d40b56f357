import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Org

// "Руководитель *" and its picker; the open list lies over the fields below it.
ColumnLayout {
    id: root

    property DepartmentForm form

    spacing: 10

    Row {
        ThemeText {
            text: "Руководитель "
            font.weight: Theme.semibold
        }
        ThemeText {
            text: "*"
            color: Theme.error
            font.weight: Theme.semibold
        }
    }
    PickerBox {
        id: box
        objectName: "headBox"
        Layout.fillWidth: true
        open: root.form.headListOpen
        text: root.form.hasHead ? root.form.headName : "Выберите руководителя отдела"
        Accessible.name: "Руководитель: " + text
        onClicked: root.form.toggleHeadList()

        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            visible: !root.form.hasHead
            text: "Выберите руководителя отдела"
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
        RowLayout {
            anchors.fill: parent
            visible: root.form.hasHead
            spacing: 10

            Initial {
                letter: root.form.headInitial
                size: 25
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.form.headName
                elide: Text.ElideRight
            }
        }

        Loader {
            objectName: "headList"
            parent: box
            y: box.height + 10
            width: box.width
            z: 10
            active: root.form.headListOpen
            sourceComponent: PickerList {
                model: root.form.headOptions
                emptyText: "Нет свободных руководителей для выбора"
                minimumHeight: 150
                onPicked: userId => root.form.chooseHead(userId)
            }
        }
    }
}
