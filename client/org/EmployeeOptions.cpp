/*
 * Feeds the picker's rows to views: fill() swaps in a whole list and data() answers from it by
 * role.
 */
#include "EmployeeOptions.h"

#include "DepartmentRules.h"
#include "DisplayCut.h"

using namespace veltan::ui;

namespace veltan::org {

void EmployeeOptionsModel::fill(QList<Row> rows) {
    // Rows are identified by the profile's entryId, not by userId, which is empty for an entry
    // without an account.
    replaceRows(m_rows, std::move(rows), [](const Row& row) { return row.option.entryId; });
}

int EmployeeOptionsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EmployeeOptionsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows[index.row()];
    switch (role) {
    case UserIdRole:
        return row.option.userId;
    case FullNameRole:
        return cutForDisplay(row.option.fullName, oneLineChars);
    case PositionRole:
        return cutForDisplay(row.option.position, oneLineChars);
    case InitialRole:
        // Taken from the full name itself, not from the shortened display text.
        return initialOf(row.option.fullName);
    case ChosenRole:
        return row.chosen;
    default:
        return {};
    }
}

QHash<int, QByteArray> EmployeeOptionsModel::roleNames() const {
    return {{UserIdRole, "userId"},
            {FullNameRole, "fullName"},
            {PositionRole, "position"},
            {InitialRole, "initial"},
            {ChosenRole, "chosen"}};
}

} // namespace veltan::org
