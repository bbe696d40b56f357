#pragma once

#include "Choice.h"

#include <QList>
#include <QString>

class DepartmentList;

// The options of a department selector: `noneLabel` (code "") first, then the departments of the
// list (none when there is no list) by id, in its order.
QList<Choice> departmentChoices(const DepartmentList* departments, const QString& noneLabel);
