import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Publications

// "Настройки публикации" of the publication form: the category and whether it is pinned.
// Input: form (PublicationForm).
Panel {
    id: root

    property PublicationForm form

    implicitHeight: settings.implicitHeight + 40

    ColumnLayout {
        id: settings
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 11

        PanelHeading {
            title: "Настройки публикации"
            iconName: "gear"
        }
        DropdownSelector {
            objectName: "category"
            Layout.fillWidth: true
            selectedLabel: form.categoryLabel
            options: form.categoryOptions
            onChosen: option => form.category = option.code
        }
        Rule {
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true

            ThemeText {
                Layout.fillWidth: true
                text: "Закрепить"
                font.pixelSize: Theme.textSm
            }
            PinnedSwitch {
                objectName: "pinned"
                checked: form.pinned
                onToggled: form.pinned = checked
            }
        }
    }
}
