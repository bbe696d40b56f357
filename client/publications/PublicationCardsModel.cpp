#include "PublicationCardsModel.h"
#include "PortalJson.h"

#include "DisplayCut.h"
#include "PublicationCategories.h"
#include "PublicationExcerpt.h"

#include <cmath>

namespace veltan::publications {

using namespace veltan::ui;
using namespace veltan::session;

using veltan::publications::PublicationEntry;

bool mayWritePublications(const PublicationViewer& viewer) {
    return viewer.role == Role::Admin || viewer.role == Role::Manager;
}

bool mayEditPublication(const PublicationViewer& viewer, const PublicationEntry& entry) {
    if (viewer.role == Role::Admin) {
        return true;
    }
    // An empty author is refused first, or a manager with an empty id would match every entry that
    // has no author.
    const QString author = portalText(entry.authorId);
    return viewer.role == Role::Manager && !author.isEmpty() && author == viewer.id;
}

// The featured card looks the category up among news categories only, a grid card also among
// knowledge categories; the two lists share no code but "all", which no card shows.
static QString badgeOf(const QString& code) {
    using namespace veltan::publications;
    // Both category lists do have a label for "all", so without this test a card would show one as
    // its badge.
    if (code.isEmpty() || code == u"all") {
        return {};
    }
    const QString news = categoryLabel(newsCategories(), code);
    return news.isEmpty() ? categoryLabel(knowledgeCategories(), code) : news;
}

void PublicationCardsModel::fill(QList<PublicationEntry> entries) {
    // The text form of the id is the key of a row, the same form that PublicationIdRole gives out.
    replaceRows(m_entries, std::move(entries),
                [](const PublicationEntry& entry) { return portalText(entry.id); });
}

void PublicationCardsModel::setViewer(const PublicationViewer& viewer) {
    if (m_viewer.role == viewer.role && m_viewer.id == viewer.id) {
        return;
    }
    m_viewer = viewer;
    // An empty model has no last row: index(-1) would be invalid, so nothing is announced.
    if (!m_entries.isEmpty()) {
        emit dataChanged(index(0), index(int(m_entries.size()) - 1), {CanEditRole});
    }
}

int PublicationCardsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PublicationCardsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size()) {
        return {};
    }
    return roleOf(m_entries[index.row()], role);
}

QVariant PublicationCardsModel::roleOf(const PublicationEntry& entry, int role) const {
    switch (role) {
    case PublicationIdRole:
        return portalText(entry.id);
    case TitleRole:
        return cutForDisplay(entry.title, oneLineChars);
    case TextRole:
        // One character more than is kept, so that the cut never splits a surrogate pair.
        return cutForDisplay(veltan::publications::flowingText(entry.text, wrappedChars + 1),
                             wrappedChars);
    case AuthorNameRole:
        return cutForDisplay(entry.authorName, oneLineChars);
    case DateRole:
        return entry.date;
    case CategoryLabelRole:
        return badgeOf(entry.category);
    case PreviewRole:
        return entry.preview;
    case TagsRole:
        return entry.tags;
    case FirstTagRole:
        // Calling first() on an empty list is not allowed, so an entry without tags gives an empty
        // string.
        return entry.tags.isEmpty() ? QString() : entry.tags.first();
    case PinnedRole:
        return entry.pinned;
    case CanEditRole:
        return mayEditPublication(m_viewer, entry);
    default:
        return {};
    }
}

// rowOf walks this table too, so a new role needs a name here and a case in roleOf. A name without
// a case yields an invalid value.
QHash<int, QByteArray> PublicationCardsModel::roleNames() const {
    return {{PublicationIdRole, "publicationId"},
            {TitleRole, "title"},
            {TextRole, "text"},
            {AuthorNameRole, "authorName"},
            {DateRole, "date"},
            {CategoryLabelRole, "categoryLabel"},
            {PreviewRole, "preview"},
            {TagsRole, "tags"},
            {FirstTagRole, "firstTag"},
            {PinnedRole, "pinned"},
            {CanEditRole, "canEdit"}};
}

// The map is a snapshot taken with the present viewer. setViewer cannot update it through
// dataChanged, so canEdit stays as it was until the map is built again.
QVariantMap PublicationCardsModel::rowOf(const PublicationEntry& entry) const {
    QVariantMap row;
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        row.insert(QString::fromLatin1(it.value()), roleOf(entry, it.key()));
    }
    return row;
}

} // namespace veltan::publications
