#pragma once

#include "Department.h"
#include "Role.h"

#include <QJsonObject>
#include <QStringList>

namespace veltan::org {

// The department rules every screen of the organisation structure follows.

// The employees, plus the head when the head is not among them.
int memberCount(const Department& department);
// "6 сотрудников": the word never changes with the number.
QString memberCountText(int count);

// The members other than the head (`lead`), in list order.
QList<DepartmentPerson> membersBesidesHead(const Department& department);

// What the unfolded card of a department lists below its row.
struct UnfoldedRows {
    static constexpr int maxMembers = 4;
    std::optional<DepartmentPerson> head;
    QList<DepartmentPerson> members; // at most maxMembers, other than the head
    int more = 0;                    // members other than the head not listed
    bool operator==(const UnfoldedRows&) const = default;
};
UnfoldedRows unfoldedRows(const Department& department);
// "Еще 2 сотрудников"; empty when nobody is left out.
QString moreMembersText(int more);

// The first letter of a full name, upper-cased; empty for an empty name.
QString initialOf(const QString& fullName);

// The department name rule: 1 to 200 characters, each a Latin letter A–Z/a–z, a Cyrillic letter
// А–я (U+0410–U+044F, so Ё and ё are refused), a digit 0–9, a white-space character or "-".
bool isValidDepartmentName(const QString& name);
constexpr int departmentNameMaxLength = 200;
// What the name field lets the user type.
constexpr int departmentNameFieldLength = 150;

// Who may do what to departments, from the session's role and account id.
bool mayAddDepartment(veltan::session::Role role);
bool mayDeleteDepartment(veltan::session::Role role);
// ADMIN, or the MANAGER whose account id is the department's `leadId`.
bool mayEditDepartment(veltan::session::Role role, const QString& sessionId,
                       const Department& department);

// The selected position after the department at `deleted` was removed, leaving `countAfter`
// departments: the one before it, or the new first; -1 when none is left.
int selectionAfterDelete(int deleted, int countAfter);
// After an edit the edited department moves to the end and the selection keeps its position,
// which now holds the department that followed (or the edited one, when it was last).
int selectionAfterEdit(int selected, int count);

// The body of POST /departments and PATCH /departments/{id}: the name exactly as typed, the head,
// and `employees` only when at least one member is chosen.
QJsonObject departmentRequestBody(const QString& name, const QString& leadId,
                                  const QStringList& memberIds);

} // namespace veltan::org
