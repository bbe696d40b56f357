import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Workspace

// The About screen's right panel: the rights holder with registration data and contacts, as set
// for the build. Its content scrolls under the heading.
Panel {
    id: root

    readonly property real contentHeight: heading.implicitHeight + 25 + content.implicitHeight
                                          + 2 * padding

    ColumnLayout {
        anchors.fill: parent
        spacing: 25

        PanelHeading {
            id: heading
            title: "Правообладатель"
            iconName: "copyright"
        }

        ScrollArea {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: content
                width: parent.width
                spacing: 25

                CaptionedText {
                    width: parent.width
                    caption: "Корректность указания правообладателя"
                    text: "В соответствии с законодательством Российской Федерации об авторских и смежных правах, все права на данное программное обеспечение принадлежат правообладателю."
                }

                Rule {
                    width: parent.width
                }

                Column {
                    width: parent.width
                    spacing: 15

                    CaptionedText {
                        width: parent.width
                        caption: "Правообладатель:"
                        text: RightsHolder.name
                    }
                    CaptionedText {
                        width: parent.width
                        caption: "ОГРН:"
                        text: RightsHolder.ogrn
                    }
                    CaptionedText {
                        width: parent.width
                        caption: "ИНН:"
                        text: RightsHolder.inn
                    }
                    CaptionedText {
                        width: parent.width
                        caption: "КПП:"
                        text: RightsHolder.kpp
                    }
                    CaptionedText {
                        width: parent.width
                        caption: "Юридический адрес:"
                        text: RightsHolder.legalAddress
                    }
                    Column {
                        width: parent.width
                        spacing: 10

                        ThemeText {
                            text: "Контакты:"
                        }
                        Column {
                            spacing: 5

                            ContactLine {
                                iconName: "phone"
                                text: RightsHolder.phoneDisplay
                                onClicked: RightsHolder.openPhone()
                            }
                            ContactLine {
                                iconName: "envelope"
                                text: RightsHolder.email
                                onClicked: RightsHolder.openEmail()
                            }
                            ContactLine {
                                iconName: "arrow-square-out"
                                text: RightsHolder.website
                                onClicked: RightsHolder.openWebsite()
                            }
                        }
                    }
                }

                Rule {
                    width: parent.width
                }

                CaptionedText {
                    width: parent.width
                    caption: RightsHolder.rightsLine
                    text: RightsHolder.legalNotice
                    textSize: Theme.textXs
                }
            }
        }
    }
}
