#pragma once

#include "api/authenticator.h"
#include "storage/records.h"

#include <string_view>
#include <vector>

// Who may do what. Every change is checked here on the portal, whatever a client shows.
namespace veltan::portal {

inline constexpr std::string_view kRoleAdmin = "ADMIN";
inline constexpr std::string_view kRoleManager = "MANAGER";
inline constexpr std::string_view kRoleEmployee = "EMPLOYEE";

bool isKnownRole(std::string_view role);

bool isAdmin(const Caller& caller);
bool mayPublish(const Caller& caller);
bool mayEditPublication(const Caller& caller, const PublicationRecord& publication);
bool mayEditDepartment(const Caller& caller, const DepartmentSummary& department);
// A manager edits the people of the departments they head, never an administrator.
bool mayEditEmployee(const Caller& caller, const EmployeeRecord& employee);
bool mayDeleteFile(const Caller& caller, const FileRecord& file);

// A manager who edits an employee may neither make anyone an administrator nor move the
// employee into a department other than one they head.
bool mayAssignRole(const Caller& caller, const EmployeeRecord& employee, std::string_view newRole);
bool mayAssignDepartment(const Caller& caller, const std::optional<Id>& departmentId,
                         const std::vector<DepartmentSummary>& departmentsLedByCaller);

// Anyone but an administrator keeps the head, adds only people who are in no department and
// are not administrators, and leaves the administrators already in the department where they
// are: otherwise naming an account as a member would hand it over to the department's head.
// `named` are the accounts the new member list names (unknown ids left out).
bool mayPlaceMembers(const Caller& caller, const DepartmentRecord& current,
                     const DepartmentFields& fields, const std::vector<AccountRecord>& named);

} // namespace veltan::portal
