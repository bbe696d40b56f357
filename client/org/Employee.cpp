/*
 * Reads employee records from two JSON layouts into the same Employee. List and single records are
 * a profile with the account under "user", while the creation answer is an account with the
 * profile under "profile". Both readers split the work between readProfile and readAccount, so a
 * field is read the same way in either layout.
 */
#include "Employee.h"

#include "PortalJson.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace veltan::session;

namespace veltan::org {

namespace {

QString text(const QJsonObject& object, QStringView field) {
    const QJsonValue value = object.value(field);
    return value.isString() ? value.toString() : QString();
}

// Unlike text(), this goes through portalText, because ids may arrive as numbers as well as
// strings.
QString identifier(const QJsonObject& object, QStringView field) {
    return portalText(object.value(field));
}

// No object means no department at all, which stays distinct from a department whose fields are
// empty.
std::optional<EmployeeDepartment> departmentFromJson(const QJsonValue& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    return EmployeeDepartment{identifier(object, u"id"), text(object, u"name"),
                              identifier(object, u"leadId")};
}

void readAccount(const QJsonObject& account, Employee& employee) {
    employee.userId = identifier(account, u"id");
    employee.role = text(account, u"role");
    employee.email = text(account, u"email");
    employee.department = departmentFromJson(account.value(u"department"));
}

void readProfile(const QJsonObject& profile, Employee& employee) {
    employee.fullName = text(profile, u"fullName");
    employee.position = text(profile, u"position");
    employee.phone = text(profile, u"phone");
    employee.address = text(profile, u"address");
    employee.createdAt = text(profile, u"createdAt");
}

} // namespace

Employee employeeFromJson(const QJsonValue& value) {
    // toObject() gives an empty object for any other type, so a malformed value yields an Employee
    // with empty fields, not a failure.
    const QJsonObject object = value.toObject();
    Employee employee;
    employee.id = identifier(object, u"id");
    readProfile(object, employee);
    readAccount(object.value(u"user").toObject(), employee);
    return employee;
}

QList<Employee> employeesFromJson(const QJsonValue& value) {
    QList<Employee> employees;
    if (!value.isArray()) {
        return employees;
    }
    const QJsonArray array = value.toArray();
    employees.reserve(array.size());
    for (const QJsonValue& entry : array) {
        if (entry.isObject()) {
            employees.append(employeeFromJson(entry));
        }
    }
    return employees;
}

// The profile's id becomes id and the outer account's id becomes userId; swapping them would break
// matches against a department's leadId.
Employee employeeFromCreatedAccount(const QJsonValue& value) {
    const QJsonObject account = value.toObject();
    const QJsonObject profile = account.value(u"profile").toObject();
    Employee employee;
    employee.id = identifier(profile, u"id");
    readProfile(profile, employee);
    readAccount(account, employee);
    return employee;
}

} // namespace veltan::org
