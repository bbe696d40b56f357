#pragma once

#include "KeyedListModel.h"
#include "PublicationRecord.h"
#include "Role.h"

#include <QtQml/qqmlregistration.h>

namespace veltan::publications {

// Who is looking at the cards: the session's role and user id.
struct PublicationViewer {
    veltan::session::Role role = veltan::session::Role::Employee;
    QString id;
};

// Create, and the edit and delete buttons of a card: ADMIN on every card, MANAGER on the cards
// whose author is the viewer (ids compared by their text forms), nobody else.
bool mayWritePublications(const PublicationViewer& viewer);
bool mayEditPublication(const PublicationViewer& viewer,
                        const veltan::publications::PublicationEntry& entry);

// The cards of a publication grid, in display order; texts cut to what a card can show. Roles:
// publicationId, title, text (the excerpt), authorName, date (as the portal sent it), categoryLabel
// (the badge, "" for none), preview, tags, firstTag, pinned, canEdit.
class PublicationCardsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        PublicationIdRole = Qt::UserRole + 1,
        TitleRole,
        TextRole,
        AuthorNameRole,
        DateRole,
        CategoryLabelRole,
        PreviewRole,
        TagsRole,
        FirstTagRole,
        PinnedRole,
        CanEditRole,
    };

    using veltan::ui::KeyedListModel::KeyedListModel;

    void fill(QList<veltan::publications::PublicationEntry> entries);
    void setViewer(const PublicationViewer& viewer);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // One entry's roles by name, for the featured card.
    QVariantMap rowOf(const veltan::publications::PublicationEntry& entry) const;

private:
    QVariant roleOf(const veltan::publications::PublicationEntry& entry, int role) const;

    QList<veltan::publications::PublicationEntry> m_entries;
    PublicationViewer m_viewer;
};

} // namespace veltan::publications
