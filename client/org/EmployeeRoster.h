#pragma once

#include "Employee.h"
#include "EmployeeSearch.h"

#include <QByteArray>
#include <memory>

namespace veltan::org {

// The list of GET /employees as the screens work with it: the records and their search keys, read
// once per answer and shared by every screen that shows the list (the directory, the department
// form's pickers).
struct EmployeeRoster {
    bool isList = false; // false: the answer was no list, and nothing was read
    QList<Employee> employees;
    EmployeeSearch search;
};

// Reads the body of an answer of GET /employees; safe on any thread.
std::shared_ptr<const EmployeeRoster> employeeRosterOf(const QByteArray& body);

} // namespace veltan::org
