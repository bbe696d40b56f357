import QtQuick
import Veltan.Ui
import Veltan.Publications

// Publication cards in 3 equal columns with 20 px gaps, scrolling without a scroll bar, with the
// featured news card above them when there is one. Only the cards in sight are created. Wheel,
// touchpad and, while it has the focus, the arrow, Page Up / Page Down, Home and End keys scroll
// it; Tab goes on into the cards.
// Inputs: model (PublicationCardsModel), featured (a card row's roles, {} for none), title (for
// screen readers). Outputs: openClicked(id), editClicked(id), deleteClicked(id).
Item {
    id: root

    property alias model: view.model
    property var featured: ({})
    property string title
    readonly property int gap: 20
    readonly property bool hasFeatured: featured !== undefined && featured !== null
                                        && featured.publicationId !== undefined
    readonly property alias view: view

    signal openClicked(string id)
    signal editClicked(string id)
    signal deleteClicked(string id)

    ScrollGrid {
        id: view
        objectName: "cardsView"

        // The view reaches into the gap beyond the last column, where its bar lies.
        cellsBox: root
        width: parent.width + root.gap
        height: parent.height
        columns: 3
        gap: root.gap
        cellContentHeight: 300

        // The featured card (the header) may come or grow after the grid: a view at its top
        // stays at the top, showing it.
        property bool atTop: true
        onContentYChanged: atTop = contentY <= originY + 1
        onOriginYChanged: {
            if (atTop)
                contentY = originY
        }
        Accessible.name: root.title

        header: Item {
            width: view.width
            height: root.hasFeatured ? 200 + root.gap : 0

            PublicationCard {
                id: featuredCard
                objectName: "featuredCard"
                visible: root.hasFeatured
                wide: true
                width: parent.width - root.gap
                height: 200
                windowWidth: Window.width
                publicationId: root.featured.publicationId ?? ""
                title: root.featured.title ?? ""
                excerpt: root.featured.text ?? ""
                authorName: root.featured.authorName ?? ""
                date: root.featured.date ?? ""
                categoryLabel: root.featured.categoryLabel ?? ""
                preview: root.featured.preview ?? ""
                tags: root.featured.tags ?? []
                pinned: root.featured.pinned ?? false
                canEdit: root.featured.canEdit ?? false
                onOpenClicked: root.openClicked(publicationId)
                onEditClicked: root.editClicked(publicationId)
                onDeleteClicked: root.deleteClicked(publicationId)
            }
        }

        delegate: Item {
            id: cell

            required property string publicationId
            required property string title
            required property string text
            required property string authorName
            required property string date
            required property string categoryLabel
            required property string preview
            required property var tags
            required property bool pinned
            required property bool canEdit

            width: view.cellWidth
            height: view.cellHeight

            PublicationCard {
                width: cell.width - root.gap
                height: 300
                publicationId: cell.publicationId
                title: cell.title
                excerpt: cell.text
                authorName: cell.authorName
                date: cell.date
                categoryLabel: cell.categoryLabel
                preview: cell.preview
                tags: cell.tags
                pinned: cell.pinned
                canEdit: cell.canEdit
                onOpenClicked: root.openClicked(cell.publicationId)
                onEditClicked: root.editClicked(cell.publicationId)
                onDeleteClicked: root.deleteClicked(cell.publicationId)
            }
        }
    }
}
