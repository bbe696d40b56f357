#pragma once

#include "http/authenticator.h"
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
bool mayEditEmployee(const Caller& caller, const EmployeeRecord& employee);
bool mayDeleteFile(const Caller& caller, const FileRecord& file);

// A manager who edits an employee may neither make anyone an administrator nor move the
// employee into a department other than one they head.
bool mayAssignRole(const Caller& caller, const EmployeeRecord& employee, std::string_view newRole);
bool mayAssignDepartment(const Caller& caller, const std::optional<Id>& departmentId,
                         const std::vector<DepartmentSummary>& departmentsLedByCaller);

} // namespace veltan::portal
