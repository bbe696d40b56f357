#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace veltan::org {

// The department an employee belongs to, as far as the people screens read it.
struct EmployeeDepartment {
    QString id;
    QString name;
    // Account id of the department's head; empty when it has none.
    QString leadId;

    bool operator==(const EmployeeDepartment&) const = default;
};

// One employee as the portal hands it out. Identifiers are text whatever the portal sent; a
// missing, null or mistyped text field is empty.
struct Employee {
    QString id; // profile id: the {id} of /employees/{id}
    QString fullName;
    QString position;
    QString phone;
    QString address;
    QString createdAt;
    QString userId; // account id: the session's id, a department's leadId
    QString role;
    QString email;
    std::optional<EmployeeDepartment> department;

    bool operator==(const Employee&) const = default;
};

// An employee record (GET /employees, GET and PATCH /employees/{id}).
Employee employeeFromJson(const QJsonValue& value);
// The list of GET /employees; anything but an array is no list, entries that are no object are
// left out.
QList<Employee> employeesFromJson(const QJsonValue& value);
// The answer of POST /employees: a user account with its profile inside.
Employee employeeFromCreatedAccount(const QJsonValue& value);

} // namespace veltan::org
