import QtQuick
import Veltan.Ui

// The unfolded list of a picker: the options, at most 250 px high and scrolling, or the empty
// text centred in 150 px; it slides in from 10 px higher while fading in.
// Inputs: model (EmployeeOptionsModel), emptyText, minimumHeight, quietOptions (options not
// chosen are grey until hovered). Output: picked(userId).
Rectangle {
    id: root

    property var model
    property string emptyText
    property int minimumHeight: 0
    property bool quietOptions: false
    readonly property bool empty: !model || model.count === 0

    signal picked(string userId)

    implicitHeight: empty ? 150 + 12
                          : Math.max(minimumHeight, Math.min(250, list.contentHeight + 12))
    color: Theme.inputBackground
    border.width: 1
    border.color: Theme.inputBorder
    radius: 7.5
    opacity: 0
    transform: Translate { id: slide; y: -10 }
    Component.onCompleted: appear.start()

    ParallelAnimation {
        id: appear
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 175 }
        NumberAnimation { target: slide; property: "y"; to: 0; duration: 175 }
    }

    ScrollList {
        id: list
        anchors.fill: parent
        anchors.margins: 6
        spacing: 5
        model: root.model
        visible: !root.empty
        Accessible.name: root.emptyText

        delegate: PickerOption {
            width: ListView.view.width
            quiet: root.quietOptions
            onClicked: root.picked(userId)
        }
    }
    ThemeText {
        anchors.centerIn: parent
        visible: root.empty
        text: root.emptyText
        color: Theme.textSecondary
    }
}
