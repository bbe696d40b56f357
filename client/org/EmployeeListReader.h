#pragma once

#include "Employee.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace veltan::org {

// The answer of GET /employees read straight from its bytes into records, as `employeesFromJson`
// reads its JSON, with no JSON tree in between: a list of 10,000 is read in a fraction of the
// time, and texts that repeat from entry to entry (role, department) are held once. Nothing when
// the body is no JSON array. Safe on any thread.
std::optional<QList<Employee>> readEmployeeList(const QByteArray& body);

} // namespace veltan::org
