/*
 * Turns the form's values into the JSON bodies for creating and updating an employee; creation
 * extends the update body, so a field added there reaches both requests.
 */
#include "EmployeeRequests.h"

#include "Roles.h"

using namespace veltan::session;

namespace veltan::people {

QJsonObject updateEmployeeBody(const EmployeeFormValues& values) {
    QJsonObject body{{QStringLiteral("name"), values.name},
                     {QStringLiteral("surname"), values.surname},
                     {QStringLiteral("email"), values.email},
                     {QStringLiteral("position"), values.position},
                     {QStringLiteral("role"), roleCode(roleOf(values.role))}};
    // An empty value leaves its key out of the body altogether instead of sending an empty string.
    const auto addWhenGiven = [&body](const char* field, const QString& value) {
        if (!value.isEmpty()) {
            body.insert(QLatin1String(field), value);
        }
    };
    addWhenGiven("departmentId", values.departmentId);
    addWhenGiven("patronymic", values.patronymic);
    addWhenGiven("phone", values.phone);
    addWhenGiven("address", values.address);
    return body;
}

QJsonObject createEmployeeBody(const EmployeeFormValues& values) {
    QJsonObject body = updateEmployeeBody(values);
    // Added here alone, so an update body never carries a password.
    body.insert(QStringLiteral("password"), values.password);
    return body;
}

} // namespace veltan::people
