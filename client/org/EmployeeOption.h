#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>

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
// The same, read once per answer and shared by every form that shows it; safe on any thread.
std::shared_ptr<const QList<EmployeeOption>> employeeOptionsOf(const QJsonValue& answer);
