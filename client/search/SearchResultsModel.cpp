#include "SearchResultsModel.h"

#include "DisplayCut.h"

using namespace veltan::ui;

namespace veltan::search {

void SearchResultsModel::fill(QList<SearchResult> results) {
    // Ids of different kinds may be equal: the kind is part of the key.
    replaceRows(m_results, std::move(results),
                [](const SearchResult& result) { return result.kind + u'/' + result.id; });
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    // An invalid index, or one past the end, stops here before its row is used as a subscript.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const SearchResult& result = m_results[index.row()];
    switch (role) {
    case ResultIdRole:
        return result.id;
    case KindRole:
        return result.kind;
    case KindTitleRole:
        return searchKindTitle(result.kind);
    case IconRole:
        return searchKindIcon(result.kind);
    case TitleRole:
        return cutForDisplay(result.title, oneLineChars);
    case ContentRole:
        return cutForDisplay(result.plainContent, oneLineChars);
    case OpensRole:
        // Follows the same rule as opening: an empty id or an unknown kind gives false.
        return !searchOpeningPath(result.kind, result.id).isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const {
    return {{ResultIdRole, "resultId"}, {KindRole, "kind"},   {KindTitleRole, "kindTitle"},
            {IconRole, "kindIcon"},     {TitleRole, "title"}, {ContentRole, "content"},
            {OpensRole, "opens"}};
}

} // namespace veltan::search
