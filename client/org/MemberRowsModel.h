#pragma once

#include "Department.h"
#include "KeyedListModel.h"

namespace veltan::org {

// People of one department as rows: the unfolded card's head and member rows, or the member
// cards of the details panel. Names and positions are cut to what one line can show.
class MemberRowsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        PersonIdRole = Qt::UserRole + 1,
        FullNameRole,
        PositionRole,
        InitialRole, // the first letter of the full name, upper-cased
        IsHeadRole,
    };

    struct Row {
        DepartmentPerson person;
        bool head = false;
        bool operator==(const Row&) const = default;
    };

    using veltan::ui::KeyedListModel::KeyedListModel;

    void fill(QList<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

} // namespace veltan::org
