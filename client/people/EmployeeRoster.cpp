/*
 * Feeds the search from the list it keeps, so matching rows index that same list.
 */
#include "EmployeeRoster.h"

std::shared_ptr<const EmployeeRoster> employeeRosterOf(const QJsonValue& answer) {
    auto roster = std::make_shared<EmployeeRoster>();
    roster->employees = employeesFromJson(answer);
    roster->search.setEmployees(roster->employees);
    return roster;
}
