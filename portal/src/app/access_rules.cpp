/*
 * Decides permissions from the caller's role and the ids held in the record, without reading
 * storage or changing anything. An administrator passes each of the may-checks; a manager is
 * further tied to what they wrote or head. The checks are independent, so a route that changes an
 * employee has to combine mayEditEmployee with the two mayAssign checks.
 */
#include "app/access_rules.h"

#include <algorithm>

namespace veltan::portal {

bool isKnownRole(std::string_view role) {
    return role == kRoleAdmin || role == kRoleManager || role == kRoleEmployee;
}

bool isAdmin(const Caller& caller) {
    return caller.role() == kRoleAdmin;
}

bool mayPublish(const Caller& caller) {
    return isAdmin(caller) || caller.role() == kRoleManager;
}

bool mayEditPublication(const Caller& caller, const PublicationRecord& publication) {
    return isAdmin(caller) ||
           (caller.role() == kRoleManager && publication.authorId == caller.id());
}

bool mayEditDepartment(const Caller& caller, const DepartmentSummary& department) {
    return isAdmin(caller) || (caller.role() == kRoleManager && department.leadId == caller.id());
}

// An employee without a department is left to administrators; the test before the dereference also
// guards the empty optional.
bool mayEditEmployee(const Caller& caller, const EmployeeRecord& employee) {
    return isAdmin(caller) ||
           (employee.department && mayEditDepartment(caller, *employee.department));
}

// The uploader's role does not matter here.
bool mayDeleteFile(const Caller& caller, const FileRecord& file) {
    return isAdmin(caller) || file.uploaderId == caller.id();
}

// ADMIN to ADMIN passes for a non-administrator, so saving an administrator's record with its role
// unchanged is not refused; MANAGER to ADMIN is.
bool mayAssignRole(const Caller& caller, const EmployeeRecord& employee, std::string_view newRole) {
    return isAdmin(caller) || newRole != kRoleAdmin || employee.account.role == kRoleAdmin;
}

bool mayAssignDepartment(const Caller& caller, const std::optional<Id>& departmentId,
                         const std::vector<DepartmentSummary>& departmentsLedByCaller) {
    // No department means taking the employee out of one, which needs no headship.
    if (isAdmin(caller) || !departmentId) {
        return true;
    }
    return std::any_of(departmentsLedByCaller.begin(), departmentsLedByCaller.end(),
                       [&](const DepartmentSummary& led) { return led.id == *departmentId; });
}

} // namespace veltan::portal
