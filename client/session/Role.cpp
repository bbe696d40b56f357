/*
 * Translates between role codes, the enum and the Russian titles.
 */
#include "Role.h"

namespace veltan::session {

// The comparison is case-sensitive: "admin" gives Employee, and roleCode then answers "EMPLOYEE",
// not the text that came in.
Role roleOf(QStringView code) {
    if (code == u"ADMIN") {
        return Role::Admin;
    }
    if (code == u"MANAGER") {
        return Role::Manager;
    }
    return Role::Employee;
}

QString roleCode(Role role) {
    switch (role) {
    case Role::Admin:
        return QStringLiteral("ADMIN");
    case Role::Manager:
        return QStringLiteral("MANAGER");
    case Role::Employee:
        // Leaves the switch for the final return, which also catches a value outside the enum.
        break;
    }
    return QStringLiteral("EMPLOYEE");
}

QString roleTitle(Role role) {
    switch (role) {
    case Role::Admin:
        return QStringLiteral("Администратор");
    case Role::Manager:
        return QStringLiteral("Руководитель");
    case Role::Employee:
        break;
    }
    return QStringLiteral("Сотрудник");
}

} // namespace veltan::session
