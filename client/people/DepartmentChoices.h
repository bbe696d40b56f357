#pragma once

#include "Choice.h"

#include <QList>
#include <QString>

namespace veltan::org {
class DepartmentList;
}

namespace veltan::people {

// The options of a department selector: `noneLabel` (code "") first, then the departments of the
// list (none when there is no list) by id, in its order.
QList<veltan::ui::Choice> departmentChoices(const veltan::org::DepartmentList* departments,
                                            const QString& noneLabel);

} // namespace veltan::people
