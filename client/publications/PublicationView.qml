import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Publications

// The full-screen reading page of a news item or an article. It fills the section area in place
// of the screen's list until back() runs. Inputs are the publication's fields as the screens
// keep them: preview (news items only, "" for none), category (code), authorName, date (the
// portal's createdAt), title, content (stored HTML).
//
//   PublicationView {
//       anchors.fill: parent
//       title: entry.title; content: entry.content; date: entry.date; …
//       onBack: screen.closePublication()
//   }
Item {
    id: root

    property string preview
    property string category
    property string authorName
    property string date
    property string title
    property string content

    signal back()

    readonly property string categoryLabel: PublicationViewTexts.categoryLabel(category)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 25

        OutlineButton {
            text: "Назад"
            iconName: "arrow-left"
            Accessible.name: "Назад"
            onClicked: root.back()
        }

        Rectangle {
            id: panel
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.panel
            border.width: 1
            border.color: Theme.panelBorder
            radius: 15

            Column {
                x: 1
                y: 1
                width: panel.width - 2

                PortalImage {
                    visible: root.preview !== ""
                    width: parent.width
                    height: 250
                    source: root.preview
                    topRadius: 14
                }

                Column {
                    x: 15
                    width: parent.width - 30
                    topPadding: 15
                    bottomPadding: 15
                    spacing: 15

                    Row {
                        spacing: 10

                        CategoryBadge {
                            visible: root.categoryLabel !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.categoryLabel
                            maximumWidth: 300
                        }
                        Row {
                            spacing: 5
                            anchors.verticalCenter: parent.verticalCenter
                            Icon { name: "calendar-blank"; size: 18; color: Theme.textSecondary }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Dates.dateAndTime(root.date)
                                color: Theme.textSecondary
                                font.pixelSize: 13
                                font.weight: Theme.regular
                            }
                        }
                        Row {
                            spacing: 5
                            anchors.verticalCenter: parent.verticalCenter
                            Icon { name: "user"; size: 18; color: Theme.textSecondary }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: PublicationViewTexts.authorName(root.authorName)
                                color: Theme.textSecondary
                                font.pixelSize: 13
                                font.weight: Theme.regular
                            }
                        }
                    }

                    ThemeText {
                        width: parent.width
                        text: root.title
                        font.pixelSize: Theme.textBase
                        font.weight: Theme.regular
                        wrapMode: Text.Wrap
                    }

                    Item {
                        width: parent.width
                        // 10 px below the title, besides the rows' spacing.
                        height: area.height + 10

                        ScrollArea {
                            id: area
                            y: 10
                            width: parent.width
                            height: Math.min(body.contentHeight,
                                             (root.Window.height > 0 ? root.Window.height
                                                                     : root.height) * 0.35)
                            contentHeight: body.contentHeight
                            activeFocusOnTab: true
                            Accessible.name: root.title

                            PublicationContent {
                                id: body
                                y: area.contentY
                                width: area.width
                                height: area.height
                                contentY: area.contentY
                                content: root.content
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                        }
                        FocusRing {
                            anchors.fill: area
                            shown: area.activeFocus
                        }
                    }
                }
            }
        }
    }
}
