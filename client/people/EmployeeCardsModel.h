#pragma once

#include "EditRights.h"
#include "Employee.h"
#include "KeyedListModel.h"

namespace veltan::people {

// The directory's cards: the employees that pass the filter, in list order. Rows keep the
// portal's full texts; roles give what a card can show of them.
class EmployeeCardsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        EmployeeIdRole = Qt::UserRole + 1,
        FullNameRole,
        PositionRole,
        InitialRole,
        DepartmentRole, // the department's name or "Не в отделе"
        EmailRole,
        PhoneRole, // the phone or "Не указан"
        CanEditRole,
        CanDeleteRole,
    };

    using veltan::ui::KeyedListModel::KeyedListModel;

    void fill(QList<veltan::org::Employee> employees);
    void setViewer(const Viewer& viewer);
    const QList<veltan::org::Employee>& employees() const { return m_employees; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<veltan::org::Employee> m_employees;
    Viewer m_viewer;
};

} // namespace veltan::people
