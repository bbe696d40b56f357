/*
 * Presents employees as cards for QML, with texts cut to one line and the viewer's rights worked
 * out for each card. fill() replaces the employees and setViewer() the person looking, in either
 * order, and data() combines the two on each read.
 */
#include "EmployeeCardsModel.h"

#include "DisplayCut.h"
#include "NameParts.h"

using namespace veltan::ui;
using namespace veltan::org;

namespace veltan::people {

void EmployeeCardsModel::fill(QList<Employee> employees) {
    // The employee id is the key by which old and new rows are compared.
    replaceRows(m_employees, std::move(employees), [](const Employee& e) { return e.id; });
}

void EmployeeCardsModel::setViewer(const Viewer& viewer) {
    if (viewer.role == m_viewer.role && viewer.id == m_viewer.id) {
        return;
    }
    m_viewer = viewer;
    // Without rows there is no range to announce, as the last index would be -1. Only the two
    // rights are named, since no other role depends on the viewer.
    if (!m_employees.isEmpty()) {
        emit dataChanged(index(0), index(int(m_employees.size() - 1)),
                         {CanEditRole, CanDeleteRole});
    }
}

int EmployeeCardsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_employees.size());
}

QVariant EmployeeCardsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_employees.size()) {
        return {};
    }
    const Employee& employee = m_employees.at(index.row());
    switch (role) {
    case EmployeeIdRole:
        return employee.id;
    case FullNameRole:
        return cutForDisplay(employee.fullName, oneLineChars);
    case PositionRole:
        return cutForDisplay(employee.position, oneLineChars);
    case InitialRole:
        return firstCharacter(employee.fullName);
    case DepartmentRole:
        return employee.department ? cutForDisplay(employee.department->name, oneLineChars)
                                   : QStringLiteral("Не в отделе");
    case EmailRole:
        return cutForDisplay(employee.email, oneLineChars);
    case PhoneRole:
        return employee.phone.isEmpty() ? QStringLiteral("Не указан")
                                        : cutForDisplay(employee.phone, oneLineChars);
    case CanEditRole:
        return mayEditEmployee(m_viewer, employee);
    case CanDeleteRole:
        // Both rules must hold. A manager heading the department passes the first and fails the
        // second, so such a card can be edited but not deleted.
        return mayEditEmployee(m_viewer, employee) && mayDeleteEmployee(m_viewer);
    default:
        return {};
    }
}

QHash<int, QByteArray> EmployeeCardsModel::roleNames() const {
    return {{EmployeeIdRole, "employeeId"}, {FullNameRole, "fullName"},
            {PositionRole, "position"},     {InitialRole, "initial"},
            {DepartmentRole, "department"}, {EmailRole, "email"},
            {PhoneRole, "phone"},           {CanEditRole, "canEdit"},
            {CanDeleteRole, "canDelete"}};
}

} // namespace veltan::people
