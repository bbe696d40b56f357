#pragma once

#include "Employee.h"
#include "EmployeeSearch.h"

#include <QJsonValue>
#include <memory>

// The list of GET /employees as the directory works with it: the records and their search keys,
// read once per answer and shared by every screen that shows the list.
struct EmployeeRoster {
    QList<Employee> employees;
    EmployeeSearch search;
};

// Reads an answer of GET /employees; safe on any thread.
std::shared_ptr<const EmployeeRoster> employeeRosterOf(const QJsonValue& answer);
