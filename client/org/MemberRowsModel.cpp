/*
 * Serves a department's people to QML, one row each. fill() swaps in a new list of rows, and
 * data() reads them through the roles that roleNames() publishes.
 */
#include "MemberRowsModel.h"

#include "DepartmentRules.h"
#include "DisplayCut.h"

using namespace veltan::ui;

namespace veltan::org {

void MemberRowsModel::fill(QList<Row> rows) {
    // The prefix keeps the two kinds of row apart: a person with id 7 has the key "head:7" as head
    // and "member:7" as member, so a change of part gives a different key.
    replaceRows(m_rows, std::move(rows), [](const Row& row) {
        return (row.head ? QStringLiteral("head:") : QStringLiteral("member:")) + row.person.id;
    });
}

int MemberRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MemberRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows[index.row()];
    switch (role) {
    case PersonIdRole:
        return row.person.id;
    case FullNameRole:
        return cutForDisplay(row.person.fullName, oneLineChars);
    case PositionRole:
        return cutForDisplay(row.person.position, oneLineChars);
    case InitialRole:
        return initialOf(row.person.fullName);
    case IsHeadRole:
        return row.head;
    default:
        return {};
    }
}

QHash<int, QByteArray> MemberRowsModel::roleNames() const {
    return {{PersonIdRole, "personId"},
            {FullNameRole, "fullName"},
            {PositionRole, "position"},
            {InitialRole, "initial"},
            {IsHeadRole, "isHead"}};
}

} // namespace veltan::org
