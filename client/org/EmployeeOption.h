#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

// One entry of GET /employees as the department form uses it.
struct EmployeeOption {
    QString entryId; // the profile `id`: the entry's identity in the list
    QString userId;  // `user.id`: what is stored as head or member and sent to the portal
    QString fullName;
    QString position;
    bool operator==(const EmployeeOption&) const = default;
};

// The answer of GET /employees, in its order; entries that are no objects are left out, missing
// texts are empty.
QList<EmployeeOption> employeeOptionsFromJson(const QJsonValue& answer);
