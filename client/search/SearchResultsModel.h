#pragma once

#include "KeyedListModel.h"
#include "SearchResult.h"

namespace veltan::search {

// The listed results of a search as the view reads them.
class SearchResultsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        // Starts past Qt::UserRole, below which Qt keeps its own roles.
        ResultIdRole = Qt::UserRole + 1,
        KindRole,
        KindTitleRole,
        IconRole,
        TitleRole,
        ContentRole,
        OpensRole,
    };

    using veltan::ui::KeyedListModel::KeyedListModel;

    void fill(QList<SearchResult> results);
    const QList<SearchResult>& results() const { return m_results; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SearchResult> m_results;
};

} // namespace veltan::search
