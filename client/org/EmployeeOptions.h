/*
 * Declares the list model behind a picker, pairing each employee option with its chosen mark. The
 * marks arrive with the rows through fill(); the model offers no setter for a single one.
 */
#pragma once

#include "EmployeeOption.h"
#include "KeyedListModel.h"

#include <QList>
#include <QString>

namespace veltan::org {

// The options of one picker list, each marked when it is chosen.
class EmployeeOptionsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        UserIdRole = Qt::UserRole + 1,
        FullNameRole,
        PositionRole,
        InitialRole,
        ChosenRole,
    };

    struct Row {
        EmployeeOption option;
        bool chosen = false;
        // Includes the mark, so the same employee chosen and not chosen compares as different.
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
