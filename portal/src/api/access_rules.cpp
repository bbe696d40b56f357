/*
 * Decides from the caller's role and the records passed in whether a change is allowed; nothing
 * here throws or loads data, so a handler has to load the records first and turn false into a
 * refusal. An administrator passes every caller check, while others usually need a tie to the
 * record, such as authorship or heading the department. The checks build on one another: loosening
 * mayEditDepartment also loosens mayEditEmployee.
 */
#include "api/access_rules.h"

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

// A manager needs both the role and the authorship, so an author whose role is now EMPLOYEE can no
// longer edit the publication.
bool mayEditPublication(const Caller& caller, const PublicationRecord& publication) {
    return isAdmin(caller) ||
           (caller.role() == kRoleManager && publication.authorId == caller.id());
}

bool mayEditDepartment(const Caller& caller, const DepartmentSummary& department) {
    return isAdmin(caller) || (caller.role() == kRoleManager && department.leadId == caller.id());
}

bool mayEditEmployee(const Caller& caller, const EmployeeRecord& employee) {
    // The role test keeps a head from editing an administrator who sits in their own department.
    // An employee without a department can be edited by administrators alone.
    return isAdmin(caller) || (employee.account.role != kRoleAdmin && employee.department &&
                               mayEditDepartment(caller, *employee.department));
}

bool mayDeleteFile(const Caller& caller, const FileRecord& file) {
    return isAdmin(caller) || file.uploaderId == caller.id();
}

bool mayAssignRole(const Caller& caller, const EmployeeRecord& employee, std::string_view newRole) {
    // For a manager, EMPLOYEE to MANAGER passes and EMPLOYEE to ADMIN does not; an ADMIN role that
    // merely stays as it is passes too.
    return isAdmin(caller) || newRole != kRoleAdmin || employee.account.role == kRoleAdmin;
}

bool mayAssignDepartment(const Caller& caller, const std::optional<Id>& departmentId,
                         const std::vector<DepartmentSummary>& departmentsLedByCaller) {
    // No department means the employee is taken out of one, which needs no heading of a target
    // department.
    if (isAdmin(caller) || !departmentId) {
        return true;
    }
    return std::any_of(departmentsLedByCaller.begin(), departmentsLedByCaller.end(),
                       [&](const DepartmentSummary& led) { return led.id == *departmentId; });
}

// Does not check that the caller heads the department, so mayEditDepartment has to be passed
// first.
bool mayPlaceMembers(const Caller& caller, const DepartmentRecord& current,
                     const DepartmentFields& fields, const std::vector<AccountRecord>& named) {
    if (isAdmin(caller)) {
        return true;
    }
    // A department without a head has nothing to keep, so only an administrator can place its
    // members.
    if (!current.summary.leadId || fields.leadId != *current.summary.leadId) {
        return false;
    }
    const Id& department = current.summary.id;
    const auto isNamed = [&](const Id& accountId) {
        return std::any_of(named.begin(), named.end(),
                           [&](const AccountRecord& account) { return account.id == accountId; });
    };
    // Other members may be dropped from the list freely; only a missing administrator makes this
    // false.
    const bool adminsStay =
        std::all_of(current.members.begin(), current.members.end(), [&](const Person& member) {
            return member.account.role != kRoleAdmin || isNamed(member.account.id);
        });
    const bool newcomersAllowed =
        std::all_of(named.begin(), named.end(), [&](const AccountRecord& account) {
            // Someone already in this department may be named again whatever their role. An
            // account in department "b" named for department "a" fails both tests and blocks the
            // whole change.
            if (account.departmentId == department) {
                return true;
            }
            return !account.departmentId && account.role != kRoleAdmin;
        });
    return adminsStay && newcomersAllowed;
}

} // namespace veltan::portal
