#include "EditRights.h"

#include "Employee.h"

using namespace veltan::session;
using namespace veltan::org;

namespace veltan::people {

namespace {

bool isAdmin(const Viewer& viewer) {
    return viewer.role == Role::Admin;
}

} // namespace

bool mayCreateEmployee(const Viewer& viewer) {
    return isAdmin(viewer);
}

bool mayEditEmployee(const Viewer& viewer, const Employee& employee) {
    if (isAdmin(viewer)) {
        return true;
    }
    // An empty id on either side is nobody: a department without head is led by no one.
    return viewer.role == Role::Manager && !viewer.id.isEmpty() && employee.department &&
           employee.department->leadId == viewer.id;
}

bool mayDeleteEmployee(const Viewer& viewer) {
    return isAdmin(viewer);
}

bool maySetPassword(const Viewer& viewer) {
    return isAdmin(viewer);
}

} // namespace veltan::people
