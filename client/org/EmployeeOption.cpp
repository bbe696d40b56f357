/*
 * Copies four fields of each employee into an option, one for one, without filtering out entries
 * lacking an account id.
 */
#include "EmployeeOption.h"

namespace veltan::org {

QList<EmployeeOption> employeeOptionsOf(const QList<Employee>& employees) {
    QList<EmployeeOption> options;
    options.reserve(employees.size());
    for (const Employee& employee : employees) {
        options.append({employee.id, employee.userId, employee.fullName, employee.position});
    }
    return options;
}

} // namespace veltan::org
