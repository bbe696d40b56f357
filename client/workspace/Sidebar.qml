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

                // A Repeater, not a ListView: the few fixed sections all stay in the Tab chain.
                Repeater {
                    model: root.navigation.sections

                    delegate: Column {
                        id: section

                        required property string sectionId
                        required property string label
                        required property string icon
                        required property var subsections
                        required property string chosenColor
                        required property string hoverColor
                        readonly property bool hasList: subsections.count > 0

                        width: parent.width - 30

                        SidebarSectionButton {
                            objectName: "section-" + section.sectionId
                            width: parent.width
                            label: section.label
                            iconName: section.icon
                            active: root.navigation.activeSection === section.sectionId
                            hasCaret: section.hasList
                            unfolded: root.navigation.openList === section.sectionId
                            onClicked: root.navigation.chooseSection(section.sectionId)
                        }
                        SubsectionList {
                            objectName: "subsections-" + section.sectionId
                            width: parent.width
                            entries: section.subsections
                            chosenCode: root.navigation.chosenSubsections[section.sectionId] || ""
                            chosenColor: section.chosenColor || "transparent"
                            hoverColor: section.hoverColor || "transparent"
                            unfolded: root.navigation.openList === section.sectionId
                            onChosen: code => root.navigation.chooseSubsection(section.sectionId,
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
