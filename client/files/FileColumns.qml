import QtQuick

// The six columns the table's header and rows share: 1.5 fr, 100 px, 100 px, 1.5 fr, 100 px and
// 32 px, 10 px apart, inside 20 px of side padding. Input: width (of the whole row).
QtObject {
    property real width
    readonly property real gap: 10
    readonly property real padding: 20
    readonly property real fixed: 100
    readonly property real menu: 32
    readonly property real flex: Math.max(0, (width - 2 * padding - 3 * fixed - menu - 5 * gap) / 2)
}
