/*
 * Keeps the portal's departments as model rows, fed by a query and by local changes. Views call
 * acquire() and release(), and the query is active only while at least one holds the list. Its
 * answers pass through takeAnswer(), possibly a worker thread, and setRows(); add(), replace(),
 * withdrawMembers() and remove() change the rows directly after a save or deletion. Both sides
 * share m_generation: whatever raises it makes a reading begun earlier worthless, so an older
 * answer cannot undo a newer local change.
 */
#include "DepartmentList.h"

#include "DepartmentRules.h"
#include "DisplayCut.h"
#include "OffThread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::org {

using namespace veltan::shell;

DepartmentList::DepartmentList(QueryCache* cache, QObject* parent)
    : KeyedListModel(parent), m_query(cache) {
    // Stays inactive until the first acquire(), so that creating the list does not yet count as
    // showing it.
    m_query.setActive(false);
    // Kept as bytes and read entry by entry: the JSON tree of a company of thousands would stay
    // in memory beside the rows for nothing.
    m_query.setAnswerForm(AnswerForm::Bytes);
    m_query.setPath(QStringLiteral("/departments"));
    connect(&m_query, &ScreenQuery::dataChanged, this, &DepartmentList::takeAnswer);
    connect(&m_query, &ScreenQuery::loadingChanged, this, &DepartmentList::loadingChanged);
    connect(&m_query, &ScreenQuery::errorChanged, this, &DepartmentList::errorChanged);
}

int DepartmentList::indexOf(const QString& id) const {
    for (qsizetype row = 0; row < m_departments.size(); ++row) {
        if (m_departments[row].id == id) {
            return int(row);
        }
    }
    return -1;
}

// The pointer leads into m_departments and is valid only until the rows next change; null means an
// unknown id.
const Department* DepartmentList::find(const QString& id) const {
    const int row = indexOf(id);
    return row < 0 ? nullptr : &m_departments[row];
}

QString DepartmentList::nameOf(const QString& id) const {
    const Department* department = find(id);
    return department ? department->name : QString();
}

void DepartmentList::add(Department department) {
    // Drops an answer still being read on a worker: it was made before this department was added
    // and would remove it again.
    ++m_generation;
    const int row = int(m_departments.size());
    beginInsertRows({}, row, row);
    m_departments.append(std::move(department));
    endInsertRows();
    emit countChanged();
    emit changed();
}

void DepartmentList::replace(Department department) {
    // The new version goes to the end and does not keep its row: replacing B in A, B, C gives A,
    // C, B. An unknown id is simply added.
    const int row = indexOf(department.id);
    if (row >= 0) {
        beginRemoveRows({}, row, row);
        m_departments.removeAt(row);
        endRemoveRows();
        emit countChanged();
    }
    add(std::move(department));
}

// Takes the members of the saved department out of all others, so that a person who moved is not
// counted twice until the next answer.
void DepartmentList::withdrawMembers(const Department& saved) {
    ++m_generation;
    QSet<QString> moved;
    for (const DepartmentPerson& member : saved.employees) {
        // People without an id cannot be told apart, so a blank one here must not remove the blank
        // ones elsewhere.
        if (!member.id.isEmpty()) {
            moved.insert(member.id);
        }
    }
    if (moved.isEmpty()) {
        return;
    }
    bool any = false;
    for (int row = 0; row < int(m_departments.size()); ++row) {
        Department& department = m_departments[row];
        if (department.id == saved.id) {
            continue;
        }
        const auto gone = department.employees.removeIf(
            [&](const DepartmentPerson& member) { return moved.contains(member.id); });
        if (gone > 0) {
            any = true;
            // The row itself stays; only the two roles derived from the employees have changed.
            emit dataChanged(index(row), index(row), {MemberCountRole, MemberCountTextRole});
        }
    }
    if (any) {
        emit changed();
    }
}

void DepartmentList::remove(const QString& id) {
    // Raised even when the id is not found, as an answer still being read may contain the
    // department and would bring it in.
    ++m_generation;
    const int row = indexOf(id);
    if (row < 0) {
        return;
    }
    beginRemoveRows({}, row, row);
    m_departments.removeAt(row);
    endRemoveRows();
    emit countChanged();
    emit changed();
}

void DepartmentList::fill(const QJsonValue& answer) {
    ++m_generation;
    // Forgets which answer was applied, so the rows given here do not keep takeAnswer() from
    // taking the query's answer later.
    m_applied = 0;
    setRows(departmentsFromJson(answer));
}

void DepartmentList::acquire() {
    // The first viewer switches the query on; each further one asks for fresh data, as the query
    // is active already.
    if (++m_viewers == 1) {
        m_query.setActive(true);
    } else {
        m_query.refetch();
    }
}

void DepartmentList::release() {
    // The check against zero keeps an extra release() from making the count negative, which would
    // stop the next acquire() from reaching 1.
    if (m_viewers > 0 && --m_viewers == 0) {
        m_query.setActive(false);
    }
}

void DepartmentList::takeAnswer() {
    if (!m_query.active()) {
        return; // letting go of the answer is no news about the list
    }
    if (!m_query.hasData()) {
        // Nothing kept for this account (first showing, retention over, session ended).
        ++m_generation;
        m_applied = 0;
        setRows({});
        return;
    }
    const quint64 answer = m_query.answerGeneration();
    // An answer already applied is not applied twice: it would overwrite what add() or remove()
    // has changed since.
    if (answer == m_applied) {
        return;
    }
    m_applied = answer;
    const quint64 generation = ++m_generation;
    // A company of thousands is read on a worker thread, so the window keeps answering. The rows
    // are the only copy kept: the answer's bytes stay with the query, packed.
    const KeptBytes kept = m_query.keptBytes();
    // The task captures only the kept bytes, not this object, so the worker never touches the
    // rows.
    runOffThreadIf(
        kept.bigForWindow(offThreadBytes), this,
        // An answer that is no list shows no departments.
        [kept] { return readDepartmentList(kept.bytes()).value_or(QList<Department>()); },
        [this, generation](QList<Department> departments) {
            // False when a local change, a newer answer or the loss of the data came in between;
            // the result is then thrown away.
            if (generation == m_generation) {
                setRows(std::move(departments));
            }
        });
}

void DepartmentList::setRows(QList<Department> departments) {
    // An equal list leaves the rows untouched and sends no changed().
    if (departments == m_departments) {
        return;
    }
    // Rows without an id are told apart by their place among their kind.
    replaceRows(m_departments, std::move(departments), [](const Department& d) { return d.id; });
    emit changed();
}

int DepartmentList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_departments.size());
}

QVariant DepartmentList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_departments.size()) {
        return {};
    }
    const Department& department = m_departments[index.row()];
    switch (role) {
    case DepartmentIdRole:
        return department.id;
    case NameRole:
        return cutForDisplay(department.name, oneLineChars);
    case LeadIdRole:
        return department.leadId.value_or(QString());
    case MemberCountRole:
        return memberCount(department);
    case MemberCountTextRole:
        return memberCountText(memberCount(department));
    default:
        return {};
    }
}

QHash<int, QByteArray> DepartmentList::roleNames() const {
    return {{DepartmentIdRole, "departmentId"},
            {NameRole, "name"},
            {LeadIdRole, "leadId"},
            {MemberCountRole, "memberCount"},
            {MemberCountTextRole, "memberCountText"}};
}

} // namespace veltan::org
