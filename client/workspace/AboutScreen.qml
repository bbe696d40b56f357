import QtQuick
import Veltan.Session

// The section "info": what the program is and who holds its rights; the same for every role.
SectionScreen {
    id: root

    Row {
        id: panels

        readonly property real panelWidth: (width - spacing) / 2
        // Both panels as high as the taller content, but no higher than the space there is.
        readonly property real panelHeight: Math.min(height, Math.max(product.contentHeight,
                                                                      rights.contentHeight))

        anchors.fill: parent
        spacing: 20.5

        AboutProductPanel {
            id: product
            width: panels.panelWidth
            height: panels.panelHeight
        }
        AboutRightsPanel {
            id: rights
            width: panels.panelWidth
            height: panels.panelHeight
        }
    }
}
