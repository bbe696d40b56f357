#pragma once

#include <QList>
#include <QString>

// The three role codes in the order the employee form offers them, with their labels.
struct RoleChoice {
    QString code;
    QString label;
};

const QList<RoleChoice>& roleChoices();
// "Администратор", "Руководитель", and "Сотрудник" for every other value.
QString roleLabel(const QString& code);
// The code itself when it is one of the three, else "EMPLOYEE": what is sent to the portal.
QString knownRoleOrEmployee(const QString& code);
