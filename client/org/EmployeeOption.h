#pragma once

#include "Employee.h"

#include <QList>
#include <QString>

namespace veltan::org {

// One entry of GET /employees as the department form uses it.
struct EmployeeOption {
    QString entryId; // the profile `id`: the entry's identity in the list
    QString userId;  // `user.id`: what is stored as head or member and sent to the portal
    QString fullName;
    QString position;
    bool operator==(const EmployeeOption&) const = default;
};

// The employees of GET /employees as options, in their order.
QList<EmployeeOption> employeeOptionsOf(const QList<Employee>& employees);

} // namespace veltan::org
