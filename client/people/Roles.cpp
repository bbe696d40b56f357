#include "Roles.h"

const QList<RoleChoice>& roleChoices() {
    static const QList<RoleChoice> choices = {
        {QStringLiteral("ADMIN"), QStringLiteral("Администратор")},
        {QStringLiteral("MANAGER"), QStringLiteral("Руководитель")},
        {QStringLiteral("EMPLOYEE"), QStringLiteral("Сотрудник")},
    };
    return choices;
}

QString roleLabel(const QString& code) {
    for (const RoleChoice& choice : roleChoices()) {
        if (choice.code == code) {
            return choice.label;
        }
    }
    return roleChoices().last().label;
}

QString knownRoleOrEmployee(const QString& code) {
    for (const RoleChoice& choice : roleChoices()) {
        if (choice.code == code) {
            return code;
        }
    }
    return roleChoices().last().code;
}
