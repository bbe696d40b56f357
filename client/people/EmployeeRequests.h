#pragma once

#include <QJsonObject>
#include <QString>

namespace veltan::people {

// What the employee form hands back on "Создать" or "Сохранить": texts as typed.
struct EmployeeFormValues {
    QString name;
    QString surname;
    QString patronymic;
    QString email;
    QString phone;
    QString position;
    QString address;
    QString departmentId; // empty: no department
    QString role;
    QString password; // create mode only

    bool operator==(const EmployeeFormValues&) const = default;
};

// POST /employees: name, surname, email, position, role (an unknown one sent as EMPLOYEE) and
// password always; departmentId, patronymic, phone, address only when not empty.
QJsonObject createEmployeeBody(const EmployeeFormValues& values);
// PATCH /employees/{id}: the same without the password.
QJsonObject updateEmployeeBody(const EmployeeFormValues& values);

} // namespace veltan::people
