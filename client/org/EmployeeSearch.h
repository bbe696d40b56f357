#pragma once

#include "Employee.h"

#include <QList>
#include <QString>

namespace veltan::org {

// The directory's filter: a text looked for in the full name, position, e-mail and phone (as
// stored), and a department. The lower-cased fields are worked out once per list, so each
// keystroke over 10,000 employees only compares.
class EmployeeSearch {
public:
    void setEmployees(const QList<Employee>& employees);

    // Rows (in list order) whose full name, position, e-mail or phone contains `text` lower-cased
    // and trimmed (an empty text passes all), and whose department is `departmentId` (an empty
    // id passes all; an employee without department passes only that).
    QList<qsizetype> matching(const QString& text, const QString& departmentId) const;

private:
    struct Entry {
        QString fullName;
        QString position;
        QString email;
        QString phone;
        QString departmentId;
        bool hasDepartment = false;
    };
    QList<Entry> m_entries;
};

} // namespace veltan::org
