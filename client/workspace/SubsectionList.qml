import QtQuick
import Veltan.Ui

// The sub-sections unfolded under "Новости" or "База знаний": indented behind a 1 px line,
// 10 px under the section button, 32 px buttons 5 px apart. It unfolds and folds over 0.2 s.
// The chosen one is white on chosenColor; the others grey, white on hoverColor under the pointer.
// Inputs: entries (a model with the roles code, label, iconName), chosenCode, chosenColor, hoverColor, unfolded.
// Output: chosen(code).
Item {
    id: root

    property var entries: null
    property string chosenCode
    property color chosenColor
    property color hoverColor
    property bool unfolded: false

    signal chosen(string code)

    implicitHeight: unfolded ? list.implicitHeight + 10 : 0
    opacity: unfolded ? 1 : 0
    visible: implicitHeight > 0
    clip: true
    Behavior on implicitHeight {
        NumberAnimation { duration: 200 }
    }
    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Rectangle {
        x: 10
        y: 10
        width: 1
        height: list.implicitHeight
        color: "#0E1222"
    }

    Column {
        id: list
        x: 20
        y: 10
        width: root.width - x
        spacing: 5

        Repeater {
            model: root.entries

            delegate: ButtonBase {
                id: entry

                required property string code
                required property string label
                required property string iconName
                readonly property bool isChosen: code === root.chosenCode
                readonly property bool hot: isChosen || hovered || visualFocus

                objectName: "subsection-" + code
                width: list.width
                height: 32
                focusRadius: 7.5
                text: label
                // Folded lists keep their entries out of the Tab chain.
                focusPolicy: root.unfolded ? Qt.StrongFocus : Qt.NoFocus
                Accessible.checkable: true
                Accessible.checked: isChosen
                onClicked: root.chosen(code)

                background: Rectangle {
                    radius: 7.5
                    color: entry.isChosen ? root.chosenColor
                                          : entry.hovered || entry.visualFocus ? root.hoverColor
                                                                               : "transparent"
                    Behavior on color {
                        ColorAnimation { duration: Theme.transitionMs }
                    }
                }
                contentItem: Item {
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5

                        HoverIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.iconName
                            size: 20
                            hot: entry.hot
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.label
                            font.weight: Theme.semibold
                            color: entry.hot ? Theme.textPrimary : Theme.textSecondary
                            Behavior on color {
                                ColorAnimation { duration: Theme.transitionMs }
                            }
                        }
                    }
                }
            }
        }
    }
}
