import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.People

// The left panel of the details and personal-information views: "Личная информация", the
// initials and the name, position and department, then six read-only fields. `headerActions`
// go at the right of the heading row, `footerActions` at the bottom right.
// Input: details (EmployeeDetails).
Panel {
    id: root

    property EmployeeDetails details
    property alias headerActions: headerRow.data
    property alias footerActions: footerRow.data

    ColumnLayout {
        anchors.fill: parent
        spacing: 20

        RowLayout {
            Layout.fillWidth: true

            PanelHeading {
                Layout.fillWidth: true
                title: "Личная информация"
                iconName: "user"
            }
            Row {
                id: headerRow
                spacing: 10
            }
        }

        Row {
            Layout.fillWidth: true
            spacing: 15

            Rectangle {
                width: 75
                height: 75
                radius: 37.5
                color: Theme.quietSurface

                ThemeText {
                    anchors.centerIn: parent
                    text: root.details ? root.details.initials : ""
                    font.pixelSize: Theme.text3xl
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 90
                spacing: 7.5

                ThemeText {
                    objectName: "fullName"
                    width: parent.width
                    text: root.details ? root.details.fullName : ""
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
                Column {
                    width: parent.width
                    spacing: 5

                    ThemeText {
                        width: parent.width
                        text: "Должность: " + (root.details ? root.details.position : "")
                        color: Theme.textSecondary
                        font.pixelSize: Theme.textXs
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        objectName: "departmentLine"
                        width: parent.width
                        text: "Отдел: " + (root.details ? root.details.departmentText : "")
                        color: Theme.textSecondary
                        font.pixelSize: Theme.textXs
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Rule {
            Layout.fillWidth: true
        }

        // Taller than the panel at 1200 × 800: the keyboard reaches it to scroll it, and its bar
        // shows that it does.
        ScrollArea {
            objectName: "fieldsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            activeFocusOnTab: contentHeight > height
            Accessible.name: "Личная информация"

            Column {
                width: parent.width
                spacing: 10.25

                LabelledTextField {
                    width: parent.width
                    readOnly: true
                    caption: "Имя"
                    leftIconName: "identification-card"
                    value: root.details ? root.details.firstName : ""
                }
                LabelledTextField {
                    width: parent.width
                    readOnly: true
                    caption: "Фамилия"
                    leftIconName: "identification-card"
                    value: root.details ? root.details.surname : ""
                }
                LabelledTextField {
                    width: parent.width
                    readOnly: true
                    caption: "Отчество"
                    leftIconName: "identification-card"
                    value: root.details ? root.details.patronymicText : ""
                }
                LabelledTextField {
                    width: parent.width
                    readOnly: true
                    caption: "Почта"
                    leftIconName: "envelope"
                    value: root.details ? root.details.email : ""
                }
                LabelledTextField {
                    width: parent.width
                    readOnly: true
                    caption: "Телефон"
                    leftIconName: "phone"
                    value: root.details ? root.details.phoneText : ""
                }
                LabelledTextField {
                    width: parent.width
                    readOnly: true
                    caption: "Адрес"
                    leftIconName: "map-pin"
                    value: root.details ? root.details.addressText : ""
                }
            }
        }

        Row {
            id: footerRow
            Layout.alignment: Qt.AlignRight
            spacing: 10
            visible: children.length > 0
        }
    }
}
