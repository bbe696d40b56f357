#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace veltan::org {

// A user account as a department shows it: the head or a member.
struct DepartmentPerson {
    QString id; // the account `id` (what `leadId`, the session's `id` and the form's choices hold)
    QString fullName;
    QString position;
    QString email;
    QString phone;

    bool operator==(const DepartmentPerson&) const = default;
};

// One department as the portal lists it and as creating or editing one answers it. Whatever the
// portal sends, nothing is refused: a missing or wrongly typed field reads as empty, a missing or
// null `leadId`/`lead` as none, a missing `employees` as no members.
struct Department {
    QString id; // written unchanged into request paths
    QString name;
    std::optional<QString> leadId;
    std::optional<DepartmentPerson> lead;
    QList<DepartmentPerson> employees;

    bool operator==(const Department&) const = default;
};

Department departmentFromJson(const QJsonValue& value);
// The list in the order received; entries that are no objects are left out.
QList<Department> departmentsFromJson(const QJsonValue& value);
// The same read straight from the bytes of the answer, entry by entry (JsonListReader): nothing
// when they are no JSON array.
std::optional<QList<Department>> readDepartmentList(const QByteArray& body);

} // namespace veltan::org
