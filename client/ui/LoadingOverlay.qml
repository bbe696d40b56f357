import QtQuick
import Veltan.Ui

// Covers its parent while a request runs: black at 75 %, above the content (z 50), swallowing
// every press, hover and wheel turn, with the spinner in the middle. Show it with the request
// and remove it (or set visible) when the request ends. Over a rounded panel, give it the
// panel's radius.
//
//   LoadingOverlay { visible: form.loading }
Rectangle {
    anchors.fill: parent
    z: 50
    color: Theme.overlay

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    Spinner {
        anchors.centerIn: parent
    }
}
