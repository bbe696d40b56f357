import QtQuick
import Veltan.Publications

// The publication view of a news item (with its preview) or an article fetched by id, for
// screens that only know the id, such as search results. Until the record arrives (or when it
// cannot be had) the area stays empty.
// Inputs: news (true for a news item), publicationId. Output: closed() from "Назад".
//
//   PublicationByIdView { news: result.kind === "news"; publicationId: result.id; onClosed: … }
Item {
    id: root

    property bool news: true
    property string publicationId
    readonly property bool loaded: publication.hasRecord

    signal closed

    PublicationDetails {
        id: publication
        news: root.news
        publicationId: root.publicationId
    }
    PublicationView {
        anchors.fill: parent
        visible: publication.hasRecord
        preview: publication.preview
        category: publication.category
        authorName: publication.authorName
        date: publication.date
        title: publication.title
        content: publication.content
        onBack: root.closed()
    }
}
