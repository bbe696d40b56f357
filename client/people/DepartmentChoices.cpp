/*
 * Builds a selector's options from the department list, behind a first entry with an empty id; a
 * null list leaves just that entry.
 */
#include "DepartmentChoices.h"

#include "DepartmentList.h"

using namespace veltan::ui;
using namespace veltan::org;

namespace veltan::people {

QList<Choice> departmentChoices(const DepartmentList* departments, const QString& noneLabel) {
    QList<Choice> choices{{QString(), noneLabel}};
    if (departments) {
        for (const Department& department : departments->departments()) {
            choices.append({department.id, department.name});
        }
    }
    return choices;
}

} // namespace veltan::people
