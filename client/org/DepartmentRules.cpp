/*
 * Pure functions behind the organisation screens: counting and listing members, checking names,
 * deciding permissions, moving the selection and building the request body. They keep no state and
 * work only from their arguments. The head may or may not appear among the employees, so
 * memberCount and membersBesidesHead both compare ids to count or drop that person correctly.
 */
#include "DepartmentRules.h"

#include <QJsonArray>
#include <algorithm>

using namespace veltan::session;

namespace veltan::org {

namespace {

bool isListed(const QList<DepartmentPerson>& people, const QString& id) {
    return std::any_of(people.cbegin(), people.cend(),
                       [&id](const DepartmentPerson& person) { return person.id == id; });
}

bool isNameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           (u >= u'\u0410' && u <= u'\u044F') || u == u'-' || c.isSpace();
}

} // namespace

// Five employees and a head who is not among them give 6; if the head is one of the five, the
// result stays 5.
int memberCount(const Department& department) {
    const bool headOutside =
        department.lead && !isListed(department.employees, department.lead->id);
    return int(department.employees.size()) + (headOutside ? 1 : 0);
}

QString memberCountText(int count) {
    return QString::number(count) + QStringLiteral(" сотрудников");
}

QList<DepartmentPerson> membersBesidesHead(const Department& department) {
    if (!department.lead) {
        return department.employees;
    }
    QList<DepartmentPerson> members;
    members.reserve(department.employees.size());
    for (const DepartmentPerson& person : department.employees) {
        if (person.id != department.lead->id) {
            members.append(person);
        }
    }
    return members;
}

UnfoldedRows unfoldedRows(const Department& department) {
    const QList<DepartmentPerson> members = membersBesidesHead(department);
    UnfoldedRows rows;
    rows.head = department.lead;
    // first() must not be asked for more than the list holds, hence the minimum. With 6 members
    // besides the head, 4 are listed and more is 2.
    rows.members = members.first(std::min<qsizetype>(members.size(), UnfoldedRows::maxMembers));
    rows.more = int(members.size() - rows.members.size());
    return rows;
}

QString moreMembersText(int more) {
    return more > 0 ? QStringLiteral("Еще ") + memberCountText(more) : QString();
}

QString initialOf(const QString& fullName) {
    if (fullName.isEmpty()) {
        return {};
    }
    // A letter outside the first plane is two halves; both make the letter.
    const qsizetype length = fullName.front().isHighSurrogate() && fullName.size() > 1 ? 2 : 1;
    return fullName.first(length).toUpper();
}

bool isValidDepartmentName(const QString& name) {
    // size() counts UTF-16 units, which equals characters here because isNameCharacter accepts
    // nothing that needs two units.
    return !name.isEmpty() && name.size() <= departmentNameMaxLength &&
           std::all_of(name.cbegin(), name.cend(), isNameCharacter);
}

bool mayAddDepartment(Role role) {
    return role == Role::Admin;
}

bool mayDeleteDepartment(Role role) {
    return role == Role::Admin;
}

bool mayEditDepartment(Role role, const QString& sessionId, const Department& department) {
    if (role == Role::Admin) {
        return true;
    }
    // An empty session id would equal the empty leadId of a department without a head, so it is
    // refused first.
    return role == Role::Manager && !sessionId.isEmpty() && department.leadId == sessionId;
}

int selectionAfterDelete(int deleted, int countAfter) {
    if (countAfter <= 0) {
        return -1;
    }
    // Deleting position 3 selects 2; deleting position 0 gives -1, raised to 0. The early return
    // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    return std::clamp(deleted - 1, 0, countAfter - 1);
}

int selectionAfterEdit(int selected, int count) {
    if (count <= 0) {
        return -1;
    }
    // A selection of -1 becomes 0 when the list has rows.
    return std::clamp(selected, 0, count - 1);
}

QJsonObject departmentRequestBody(const QString& name, const QString& leadId,
                                  const QStringList& memberIds) {
    QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("leadId"), leadId}};
    if (!memberIds.isEmpty()) {
        body.insert(QStringLiteral("employees"), QJsonArray::fromStringList(memberIds));
    }
    return body;
}

} // namespace veltan::org
