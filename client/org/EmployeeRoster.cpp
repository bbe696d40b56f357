/*
 * Builds one shared, read-only roster per answer body; a body that is no list still gives a
 * non-null roster, left empty.
 */
#include "EmployeeRoster.h"

#include "EmployeeListReader.h"

namespace veltan::org {

std::shared_ptr<const EmployeeRoster> employeeRosterOf(const QByteArray& body) {
    auto roster = std::make_shared<EmployeeRoster>();
    if (std::optional<QList<Employee>> employees = readEmployeeList(body)) {
        roster->isList = true;
        roster->employees = std::move(*employees);
        // Indexed from the same list that is stored, so a row found by the search is a position in
        // roster->employees.
        roster->search.setEmployees(roster->employees);
    }
    return roster;
}

} // namespace veltan::org
