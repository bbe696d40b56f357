import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Workspace

// The workspace's left column: the product header, the sections with their unfolding lists, and
// the signed-in user with the sign-out. Input: navigation. Output: signOutClicked().
Rectangle {
    id: root

    required property WorkspaceNavigation navigation

    signal signOutClicked

    color: Theme.sidebarBackground

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.panelBorder
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: 1
        spacing: 0

        ProductMark {
            Layout.margins: 15
        }
        Rule {
            Layout.fillWidth: true
        }

        ScrollArea {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                width: parent.width
                padding: 15
                spacing: 10

                Repeater {
                    model: root.navigation.sections

                    delegate: Column {
                        id: section

                        required property var modelData
                        readonly property bool hasList: modelData.subsections.length > 0

                        width: parent.width - 30

                        SidebarSectionButton {
                            objectName: "section-" + section.modelData.id
                            width: parent.width
                            label: section.modelData.label
                            iconName: section.modelData.icon
                            active: root.navigation.activeSection === section.modelData.id
                            hasCaret: section.hasList
                            unfolded: root.navigation.openList === section.modelData.id
                            onClicked: root.navigation.chooseSection(section.modelData.id)
                        }
                        SubsectionList {
                            objectName: "subsections-" + section.modelData.id
                            width: parent.width
                            entries: section.modelData.subsections
                            chosenCode: root.navigation.chosenSubsections[section.modelData.id] || ""
                            chosenColor: section.modelData.chosenColor || "transparent"
                            hoverColor: section.modelData.hoverColor || "transparent"
                            unfolded: root.navigation.openList === section.modelData.id
                            onChosen: code => root.navigation.chooseSubsection(section.modelData.id,
                                                                               code)
                        }
                    }
                }
            }
        }

        Rule {
            Layout.fillWidth: true
        }
        UserBlock {
            objectName: "userBlock"
            Layout.fillWidth: true
            title: root.navigation.userTitle
            email: root.navigation.email
            signOutShown: root.navigation.signOutOpen
            onToggled: root.navigation.toggleSignOut()
            onSignOutClicked: root.signOutClicked()
        }
    }
}
