import QtQuick
import QtQuick.Layouts
import Veltan.Ui

// A person in an unfolded department card; the head's row is framed and marked "Рук.".
Rectangle {
    id: root

    required property string fullName
    required property string initial
    required property bool isHead

    implicitHeight: Math.max(40, content.implicitHeight + 10)
    radius: 10
    color: isHead ? Theme.inputBackground : "transparent"
    border.width: isHead ? 1 : 0
    border.color: Theme.inputBorder

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 5
        spacing: 10

        Initial {
            letter: root.initial
            size: 30
        }
        ThemeText {
            Layout.fillWidth: true
            text: root.fullName
            color: root.isHead ? Theme.textPrimary : Theme.textSecondary
            elide: Text.ElideRight
        }
        Rectangle {
            visible: root.isHead
            implicitWidth: marker.implicitWidth + 14
            implicitHeight: marker.implicitHeight + 8
            radius: 5
            color: Theme.quietSurface

            ThemeText {
                id: marker
                anchors.centerIn: parent
                text: "Рук."
                font.pixelSize: Theme.textXs
                font.weight: Theme.semibold
            }
        }
    }
}
