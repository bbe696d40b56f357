/*
 * Keeps a lower-cased copy of each employee's searchable fields, in list order, and answers a
 * filter with row numbers into that list. setEmployees() must run again whenever the list changes,
 * or the rows point at the wrong records.
 */
#include "EmployeeSearch.h"

namespace veltan::org {

void EmployeeSearch::setEmployees(const QList<Employee>& employees) {
    m_entries.clear();
    m_entries.reserve(employees.size());
    for (const Employee& employee : employees) {
        m_entries.append({employee.fullName.toLower(), employee.position.toLower(),
                          employee.email.toLower(), employee.phone.toLower(),
                          employee.department ? employee.department->id : QString(),
                          employee.department.has_value()});
    }
}

QList<qsizetype> EmployeeSearch::matching(const QString& text, const QString& departmentId) const {
    const QString needle = text.toLower().trimmed();
    QList<qsizetype> rows;
    rows.reserve(m_entries.size());
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        const Entry& entry = m_entries.at(row);
        if (!departmentId.isEmpty() &&
            (!entry.hasDepartment || entry.departmentId != departmentId)) {
            continue;
        }
        // The needle "ivan" passes "Ivanov", stored as "ivanov". A text of blanks trims to an
        // empty needle and passes everyone the department test left.
        if (needle.isEmpty() || entry.fullName.contains(needle) ||
            entry.position.contains(needle) || entry.email.contains(needle) ||
            entry.phone.contains(needle)) {
            rows.append(row);
        }
    }
    return rows;
}

} // namespace veltan::org
