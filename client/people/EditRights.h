#pragma once

#include "Role.h"

#include <QString>

namespace veltan::org {
struct Employee;
}

namespace veltan::people {

// Who is looking: the session's role and account id.
struct Viewer {
    veltan::session::Role role = veltan::session::Role::Employee;
    QString id;
};

// What the people screens offer a viewer; the portal decides what it accepts.
bool mayCreateEmployee(const Viewer& viewer);
// ADMIN, or a MANAGER heading the employee's department (its leadId is the viewer's id).
bool mayEditEmployee(const Viewer& viewer, const veltan::org::Employee& employee);
bool mayDeleteEmployee(const Viewer& viewer);
// Setting another employee's password from the form.
bool maySetPassword(const Viewer& viewer);

} // namespace veltan::people
