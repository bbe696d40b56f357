#pragma once

#include <QString>
#include <QStringView>

namespace veltan::session {

// The role the portal gives an account, read once from its code: rights are decided on this,
// never on the code's text.
enum class Role { Employee, Manager, Admin };

// "ADMIN" and "MANAGER" exactly; any other code (EMPLOYEE, an unknown one, none) is an employee,
// who has the fewest rights.
Role roleOf(QStringView code);
// The code the portal knows the role by.
QString roleCode(Role role);
// "Администратор", "Руководитель" or "Сотрудник".
QString roleTitle(Role role);

} // namespace veltan::session
