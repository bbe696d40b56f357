/*
 * Holds the state of one department being created or edited and sends it to the portal.
 * startCreate() or startEdit() sets the fields and remembers them as the starting point; later
 * edits change the name, head or members and then pass through refreshChoices(), which rebuilds
 * both pickers and the chips and rechecks canSave(). The employee list arrives separately from a
 * query and may come before or after the form is filled, so the choices are kept as ids and looked
 * up when shown. save() sends them and reports back through saved() or a notification.
 */
#include "DepartmentForm.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "DepartmentRules.h"
#include "DisplayCut.h"
#include "DropdownHub.h"
#include "EmployeeRoster.h"
#include "Notifications.h"
#include "QueryCache.h"

#include <QJsonArray>
#include <QSet>
#include <QUrl>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::org {

using namespace veltan::shell;

namespace {

const QString notChosenText = QStringLiteral("Не выбран");

} // namespace

DepartmentForm::DepartmentForm(QObject* parent)
    : DepartmentForm(QmlInstance<QueryCache>::get(), QmlInstance<ApiClientCache>::get(),
                     QmlInstance<Notifications>::get(), QmlInstance<DropdownHub>::get(), parent) {}

DepartmentForm::DepartmentForm(QueryCache* cache, ApiClientCache* clients,
                               Notifications* notifications, DropdownHub* dropdowns,
                               QObject* parent)
    : QObject(parent), m_clients(clients), m_notifications(notifications), m_dropdowns(dropdowns),
      m_employeesQuery(cache) {
    if (m_dropdowns) {
        connect(m_dropdowns, &DropdownHub::opened, this, [this](const QString& identifier) {
            // A list stays open only when the announced identifier is its own, so any other
            // drop-down that opens closes both.
            setLists(m_headListOpen && identifier == headListId,
                     m_memberListOpen && identifier == memberListId);
        });
    }
    connect(&m_employeesQuery, &ScreenQuery::dataChanged, this, &DepartmentForm::takeEmployees);
    // Read as the directory reads it, so both share one reading of the list.
    m_employeesQuery.setAnswerForm(AnswerForm::Bytes);
    m_employeesQuery.setPath(QStringLiteral("/employees"));
    // Run once by hand, so a list the query already holds fills the pickers without waiting for
    // the next dataChanged.
    takeEmployees();
    // Edits end in one of these two signals, which keeps m_modified current without a call in each
    // setter.
    connect(this, &DepartmentForm::nameChanged, this, &DepartmentForm::refreshModified);
    connect(this, &DepartmentForm::choiceChanged, this, &DepartmentForm::refreshModified);
}

DepartmentForm::~DepartmentForm() = default;

void DepartmentForm::startCreate() {
    m_editedId.reset();
    m_name.clear();
    m_nameInvalid = false;
    m_head.clear();
    m_members.clear();
    // Must come before the signals: their handlers compare with the start values, and the old ones
    // would make an untouched form look modified.
    markStart();
    emit modeChanged();
    emit nameChanged();
    refreshChoices();
}

void DepartmentForm::startEdit(const Department& department) {
    m_editedId = department.id;
    m_name = department.name;
    m_nameInvalid = false; // a stored name that breaks the rule can be saved unchanged
    m_head = department.leadId.value_or(QString());
    m_members.clear();
    QSet<QString> seen;
    for (const DepartmentPerson& person : department.employees) {
        // Keeps the rule that the head is no member and that no id appears twice, which
        // toggleMember() relies on. With head H, the employees A, B, B, H become the members A, B.
        if (person.id != m_head && !seen.contains(person.id)) {
            seen.insert(person.id);
            m_members.append(person.id);
        }
    }
    // Taken after the members were filtered, so dropping the head or a duplicate does not count as
    // a change by the user.
    markStart();
    emit modeChanged();
    emit nameChanged();
    refreshChoices();
}

void DepartmentForm::markStart() {
    m_startName = m_name;
    m_startHead = m_head;
    m_startMembers = m_members;
    refreshModified();
}

void DepartmentForm::refreshModified() {
    // Members are compared in order: taking A out of A, B and adding it again gives B, A, which
    // counts as modified.
    const bool modified =
        m_name != m_startName || m_head != m_startHead || m_members != m_startMembers;
    if (m_modified != modified) {
        m_modified = modified;
        emit modifiedChanged();
    }
}

QString DepartmentForm::saveText() const {
    return editing() ? QStringLiteral("Сохранить") : QStringLiteral("Создать");
}

int DepartmentForm::nameFieldLength() const {
    return departmentNameFieldLength;
}

QString DepartmentForm::headName() const {
    // Null when no head is chosen, but also while the employees are not loaded or do not include
    // the head, so hasHead() can be true with an empty name.
    const EmployeeOption* option = employee(m_head);
    return option ? cutForDisplay(option->fullName, oneLineChars) : QString();
}

QString DepartmentForm::headInitial() const {
    const EmployeeOption* option = employee(m_head);
    return option ? initialOf(option->fullName) : QString();
}

QString DepartmentForm::chosenCaption() const {
    return QStringLiteral("Выбранные сотрудники (%1)").arg(m_members.size());
}

QString DepartmentForm::summaryName() const {
    return m_name.isEmpty() ? QStringLiteral("Не указано") : cutForDisplay(m_name, oneLineChars);
}

QString DepartmentForm::summaryHead() const {
    const QString name = headName();
    return name.isEmpty() ? notChosenText : name;
}

QStringList DepartmentForm::avatars() const {
    QStringList letters;
    // first() must not be asked for more than the list holds, hence the minimum. Seven members
    // give five letters here and "+2" from extraMembers().
    for (const QString& id : m_members.first(std::min<qsizetype>(m_members.size(), maxAvatars))) {
        const EmployeeOption* option = employee(id);
        letters << (option ? initialOf(option->fullName) : QStringLiteral("?"));
    }
    return letters;
}

QString DepartmentForm::extraMembers() const {
    return m_members.size() > maxAvatars ? QStringLiteral("+%1").arg(m_members.size() - maxAvatars)
                                         : QString();
}

bool DepartmentForm::canSave() const {
    // Looks at the stored verdict on the name and does not check the rule again, so an untouched
    // stored name passes. Members are optional. Whatever changes one of these fields must
    // afterwards compare with m_couldSave, or canSaveChanged is missed.
    return !m_saving && !m_nameInvalid && !m_name.isEmpty() && !m_head.isEmpty();
}

void DepartmentForm::setName(const QString& name) {
    // Equal text alone is not enough to stop: startEdit() leaves a stored name that breaks the
    // rule marked as valid, and entering the same text must still mark it invalid.
    if (name == m_name && m_nameInvalid == !isValidDepartmentName(name)) {
        return;
    }
    m_name = name;
    m_nameInvalid = !isValidDepartmentName(name);
    emit nameChanged();
    // Needed for the canSave() check at its end, since the name counts there too.
    refreshChoices();
}

void DepartmentForm::toggleHeadList() {
    if (!m_headListOpen && m_dropdowns) {
        // The handler of opened() may run inside this call, while m_headListOpen is still false.
        // It then leaves both lists closed, and setLists() below opens this one.
        m_dropdowns->announceOpened(headListId);
    }
    // Opening the head list closes the member list even without a hub. When the head list is
    // closing, the other flag passes through unchanged.
    setLists(!m_headListOpen, m_memberListOpen && m_headListOpen);
}

void DepartmentForm::toggleMemberList() {
    if (!m_memberListOpen && m_dropdowns) {
        m_dropdowns->announceOpened(memberListId);
    }
    setLists(m_headListOpen && m_memberListOpen, !m_memberListOpen);
}

void DepartmentForm::chooseHead(const QString& userId) {
    // A member cannot become head before being removed from the members; this and the matching
    // check in toggleMember() keep the two choices apart.
    if (userId.isEmpty() || m_members.contains(userId)) {
        return;
    }
    m_head = userId;
    setLists(false, m_memberListOpen);
    refreshChoices();
}

void DepartmentForm::toggleMember(const QString& userId) {
    if (userId.isEmpty() || userId == m_head) {
        return;
    }
    // removeOne() is both test and removal: false means the id was not chosen, so it is added. One
    // removal is enough because ids are unique here.
    if (!m_members.removeOne(userId)) {
        m_members.append(userId);
    }
    refreshChoices();
}

void DepartmentForm::removeMember(const QString& userId) {
    if (m_members.removeOne(userId)) {
        refreshChoices();
    }
}

void DepartmentForm::save() {
    // Checked again here because save() can be called from QML whatever the button shows;
    // canSave() also turns down a second call while the first is running.
    if (!canSave() || !m_clients) {
        return;
    }
    setSaving(true);
    const ApiBody body = ApiBody::json(departmentRequestBody(m_name, m_head, m_members));
    const auto done = [this](const ApiResult& result) {
        // Comes before both outcomes, so the form can be saved again after a failure and is no
        // longer saving when saved() is emitted.
        setSaving(false);
        // A success whose answer is no department (not an object, or without an id) would
        // put a blank entry in the list: it counts as a failure.
        const Department department = departmentFromJson(result.json);
        if (!result.ok() || !result.json.isObject() || department.id.isEmpty()) {
            reportFailure(result);
            return;
        }
        emit saved(department);
    };
    ApiClient* api = m_clients->getApi(UnauthorizedAction::Change);
    if (m_editedId) {
        // The id goes into the path as one segment, whatever characters it holds.
        const QString id = QString::fromLatin1(QUrl::toPercentEncoding(*m_editedId));
        // An id such as a/b has become a%2Fb by now, so its slash does not split the path.
        api->patch(QStringLiteral("/departments/") + id, body, this, done);
    } else {
        api->post(QStringLiteral("/departments"), body, this, done);
    }
}

// The result points into m_employees and holds only until setEmployees() replaces that list, so
// use it at once and do not store it.
const EmployeeOption* DepartmentForm::employee(const QString& userId) const {
    if (userId.isEmpty()) {
        return nullptr;
    }
    const auto row = m_employeeRows.constFind(userId);
    return row == m_employeeRows.cend() ? nullptr : &m_employees.at(*row);
}

void DepartmentForm::takeEmployees() {
    // Raised before the check for data, so a reading still under way is also dropped when the data
    // has gone away, and cannot refill the emptied list.
    const quint64 generation = ++m_employeesGeneration;
    if (!m_employeesQuery.hasData()) {
        setEmployees({});
        return;
    }
    // The directory's list, when it was shown, is read already; a big one otherwise on a worker.
    m_employeesQuery.madeOf<EmployeeRoster>(
        &employeeRosterOf, offThreadBytes, this,
        [this, generation](std::shared_ptr<const EmployeeRoster> roster) {
            if (generation == m_employeesGeneration) {
                setEmployees(employeeOptionsOf(roster->employees));
            }
        });
}

void DepartmentForm::setEmployees(QList<EmployeeOption> employees) {
    // A refetch that brings the same employees stops here and leaves the pickers' rows alone.
    if (employees == m_employees) {
        return;
    }
    m_employees = std::move(employees);
    m_employeeRows.clear();
    m_employeeRows.reserve(m_employees.size());
    // Goes backwards because insert() overwrites: for an account in rows 2 and 7, row 7 is stored
    // first and then replaced by 2.
    for (qsizetype row = m_employees.size() - 1; row >= 0; --row) {
        // The first entry of an account wins, as a search from the start would find it.
        m_employeeRows.insert(m_employees.at(row).userId, row);
    }
    refreshChoices();
}

// The common last step after a change of name, head, members or employees. It derives all three
// models from those fields, so nothing else needs to patch single rows.
void DepartmentForm::refreshChoices() {
    QList<EmployeeOptionsModel::Row> headRows;
    QList<EmployeeOptionsModel::Row> memberRows;
    headRows.reserve(m_employees.size());
    memberRows.reserve(m_employees.size());
    // A set, so that each employee is looked up by hash instead of by a walk through all members.
    const QSet<QString> members(m_members.cbegin(), m_members.cend());
    for (const EmployeeOption& option : std::as_const(m_employees)) {
        const bool member = members.contains(option.userId);
        const bool head = !m_head.isEmpty() && option.userId == m_head;
        // With employees A, B, C, head A and member B, the head list gets A (chosen) and C, and
        // the member list gets B (chosen) and C.
        if (!member) {
            headRows.append({option, head});
        }
        if (!head) {
            memberRows.append({option, member});
        }
    }
    m_headOptions.fill(std::move(headRows));
    m_memberOptions.fill(std::move(memberRows));

    QList<MemberRowsModel::Row> chips;
    chips.reserve(m_members.size());
    for (const QString& id : std::as_const(m_members)) {
        const EmployeeOption* option = employee(id);
        // A member the employee list does not know still gets a chip, with its id and blank texts,
        // so it can be seen and removed; it is also still sent on saving.
        chips.append({{id,
                       option ? option->fullName : QString(),
                       option ? option->position : QString(),
                       {},
                       {}},
                      false});
    }
    m_chips.fill(std::move(chips));
    // Emitted after the models are filled, so whoever reacts to it finds rows that match the new
    // choice.
    emit choiceChanged();
    // canSave() is computed, not stored, so m_couldSave remembers the last value announced and the
    // signal goes out only on a real change.
    if (canSave() != m_couldSave) {
        m_couldSave = canSave();
        emit canSaveChanged();
    }
}

void DepartmentForm::setLists(bool headOpen, bool memberOpen) {
    if (headOpen == m_headListOpen && memberOpen == m_memberListOpen) {
        return;
    }
    // Both flags are set before the one signal, so no listener sees the state halfway through a
    // switch from one list to the other.
    m_headListOpen = headOpen;
    m_memberListOpen = memberOpen;
    emit listsChanged();
}

void DepartmentForm::setSaving(bool saving) {
    if (saving == m_saving) {
        return;
    }
    m_saving = saving;
    emit savingChanged();
    // m_saving is part of canSave(), and no choice has changed, so only this check is repeated and
    // the rows are not rebuilt.
    if (canSave() != m_couldSave) {
        m_couldSave = canSave();
        emit canSaveChanged();
    }
}

void DepartmentForm::reportFailure(const ApiResult& result) {
    if (!m_notifications) {
        return;
    }
    const QString fallback = editing() ? updateFailedText : createFailedText;
    if (!result.hasAnswer()) {
        // Without an answer there is no portal message to read, so the transport's own text is
        // shown, or the fallback when that is empty.
        m_notifications->error(result.transportError.isEmpty() ? fallback : result.transportError);
        return;
    }
    m_notifications->error(result.message(fallback));
}

} // namespace veltan::org
