import QtQuick
import Veltan.Ui

// A 1 px divider across its container, in the panel border colour.
Rectangle {
    implicitHeight: 1
    color: Theme.panelBorder
}
