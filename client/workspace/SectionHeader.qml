import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// The first row of every section screen: the title (24 px semibold) above the subtitle (14 px
// grey), and at the right either the screen's main action as a gradient button, for the roles
// that have it, or today's date for everybody else.
// Inputs: title, subtitle, actionText, actionIcon, actionShown, actionEnabled (true unless the
// action is running already). Output: actionClicked().
RowLayout {
    id: root

    property string title
    property string subtitle
    property string actionText
    property string actionIcon
    property bool actionShown: false
    property bool actionEnabled: true

    signal actionClicked

    spacing: 20

    Column {
        Layout.fillWidth: true
        spacing: 5

        ThemeText {
            width: parent.width
            text: root.title
            font.pixelSize: Theme.text2xl
            font.weight: Theme.semibold
            elide: Text.ElideRight
        }
        ThemeText {
            width: parent.width
            text: root.subtitle
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
    GradientButton {
        objectName: "sectionAction"
        visible: root.actionShown
        enabled: root.actionEnabled
        text: root.actionText
        iconName: root.actionIcon
        onClicked: root.actionClicked()
    }
    TodayLabel {
        objectName: "todayLabel"
        visible: !root.actionShown
    }
}
