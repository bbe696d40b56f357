import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// One employee offered by a picker: initial, full name above position. A chosen one is white on
// #151A29; others light up under the pointer (grey ones turn white when `quiet`).
ButtonBase {
    id: root

    required property string userId
    required property string fullName
    required property string position
    required property string initial
    required property bool chosen
    property bool quiet: false
    readonly property bool lit: chosen || hovered || visualFocus

    implicitHeight: content.implicitHeight + 12
    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    focusRadius: 7.5
    text: fullName
    Accessible.checkable: true
    Accessible.checked: chosen

    background: Rectangle {
        radius: 7.5
        color: root.lit ? Theme.quietSurface : "transparent"
    }
    contentItem: RowLayout {
        id: content
        spacing: 10

        Initial {
            letter: root.initial
            size: 35
            color: root.lit ? Theme.inputBackground : Theme.quietSurface
        }
        Column {
            Layout.fillWidth: true

            ThemeText {
                width: parent.width
                text: root.fullName
                color: !root.quiet || root.lit ? Theme.textPrimary : Theme.textSecondary
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                text: root.position
                color: Theme.textSecondary
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
                elide: Text.ElideRight
            }
        }
    }
}
