#include "DepartmentChoices.h"

#include "DepartmentList.h"

QList<Choice> departmentChoices(const DepartmentList* departments, const QString& noneLabel) {
    QList<Choice> choices{{QString(), noneLabel}};
    if (departments) {
        for (const Department& department : departments->departments()) {
            choices.append({department.id, department.name});
        }
    }
    return choices;
}
