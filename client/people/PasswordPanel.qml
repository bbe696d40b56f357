import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// "Безопасность" with the current password hidden behind twenty bullets and "Изменить пароль".
// Output: changeClicked().
Panel {
    id: root

    signal changeClicked

    implicitHeight: content.implicitHeight + 40

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 20

        PanelHeading {
            title: "Безопасность"
            iconName: "shield"
        }
        LabelledTextField {
            Layout.fillWidth: true
            enabled: false
            caption: "Текущий пароль"
            leftIconName: "lock"
            value: "\u2022".repeat(20)
        }
        SmallButton {
            objectName: "changePassword"
            Layout.fillWidth: true
            padded: false
            text: "Изменить пароль"
            onClicked: root.changeClicked()
        }
    }
}
