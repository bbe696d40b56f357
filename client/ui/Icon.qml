import QtQuick
import Veltan.Ui

// One compiled-in icon (client/resources/icons.txt), drawn in one colour at one size.
// Inputs: name (icon name without weight suffix, e.g. "check-circle"), size in px (square),
// color (default: idle grey), weight ("bold" by default, "regular").
//
//   Icon { name: "globe"; size: 20; color: Theme.textSecondary }
Image {
    id: root

    property string name
    property int size: 20
    property color color: Theme.textSecondary
    property string weight: "bold"

    width: size
    height: size
    sourceSize: Qt.size(size, size)
    fillMode: Image.PreserveAspectFit
    // The colour travels in the address: "#aarrggbb" without its "#".
    source: name ? "image://icon/%1/%2/%3".arg(weight).arg(name).arg(String(color).slice(1)) : ""
}
