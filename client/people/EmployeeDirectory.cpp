/*
 * Keeps the working list of employees, filters it into cards and runs the create, edit and delete
 * requests against the portal. The list changes in takeList, for a query's answer, and in
 * setEmployees, for local changes; both replace m_search along with m_employees and then refilter
 * into m_cards. m_listGeneration orders the two, so a slow read cannot overwrite a newer list. The
 * visible view is not stored but worked out in view() from the form mode, the viewer's rights and
 * m_detailsOpen. Request handlers change the list only after a successful answer.
 */
#include "EmployeeDirectory.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "DepartmentChoices.h"
#include "DepartmentList.h"
#include "EmployeePaths.h"
#include "EmployeeRoster.h"
#include "JsonOf.h"
#include "Notifications.h"
#include "QueryCache.h"
#include "ShellOperations.h"

#include <QJsonArray>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::org;

namespace veltan::people {

using namespace veltan::shell;

namespace {

EmployeeDirectory::Frame qmlFrame() {
    return {QmlInstance<QueryCache>::get(),     QmlInstance<ApiClientCache>::get(),
            QmlInstance<Notifications>::get(),  QmlInstance<ShellOperations>::get(),
            QmlInstance<DepartmentList>::get(), QTimeZone::systemTimeZone()};
}

} // namespace

EmployeeDirectory::EmployeeDirectory(QObject* parent) : EmployeeDirectory(qmlFrame(), parent) {}

EmployeeDirectory::EmployeeDirectory(const Frame& frame, QObject* parent)
    : QObject(parent), m_clients(frame.clients), m_notifications(frame.notifications),
      m_departments(frame.departments), m_query(frame.queries), m_form(frame.departments, this),
      m_details(frame.queries, frame.shell, frame.notifications, frame.zone, this) {
    // Filled once by hand, since the changed signal only covers later changes of the departments.
    m_departmentOptions.fill(departmentChoices(m_departments, allDepartmentsText));
    if (m_departments) {
        connect(m_departments, &DepartmentList::changed, this, [this] {
            m_departmentOptions.fill(departmentChoices(m_departments, allDepartmentsText));
            // A chosen department that is gone from the list no longer filters: the selector
            // says "Все отделы", and that is what the cards show too.
            if (!m_departmentId.isEmpty() && m_departments->indexOf(m_departmentId) < 0) {
                // setDepartmentId refilters and emits departmentsChanged itself, hence the return
                // before the emit below.
                setDepartmentId(QString());
                return;
            }
            // The chosen department may have been renamed, which changes departmentLabel though
            // the id stays the same.
            emit departmentsChanged();
        });
    }
    connect(&m_query, &ScreenQuery::dataChanged, this, &EmployeeDirectory::takeAnswer);
    // The list is read straight from the answer's bytes: no JSON tree of 10,000 records.
    m_query.setAnswerForm(AnswerForm::Bytes);
    // Set last: the signal is connected and the answer form chosen by now, so an answer that comes
    // at once is still taken, and as bytes.
    m_query.setPath(QStringLiteral("/employees"));
}

void EmployeeDirectory::takeAnswer() {
    if (!m_query.hasData()) {
        // The answer went with its session: nothing still being read from it may land.
        ++m_listGeneration;
        return;
    }
    // The number travels with the read. If this answer gets 5 and the user deletes an employee
    // before it is read, setEmployees moves the counter to 6 and takeList drops the roster marked
    // 5.
    const quint64 generation = ++m_listGeneration;
    // Read once per answer: opened again within the answer's retention, the screen is filled at
    // once from what was read the first time.
    m_query.madeOf<EmployeeRoster>(
        &employeeRosterOf, m_offThreadBytes, this,
        [this, generation](std::shared_ptr<const EmployeeRoster> roster) {
            // A failed request, or an answer that is no list, leaves the working list as it is.
            if (roster->isList) {
                takeList(roster->employees, roster->search, generation);
            }
        });
}

// The list and the search must come from the same roster, because the search answers with row
// numbers into that list.
void EmployeeDirectory::takeList(QList<Employee> employees, EmployeeSearch search,
                                 quint64 generation) {
    if (generation != m_listGeneration) {
        return;
    }
    m_employees = std::move(employees);
    m_search = std::move(search);
    refilter();
}

void EmployeeDirectory::showAnswer(const QVariant& answer) {
    const QJsonValue value = jsonOf(answer);
    if (value.isArray()) {
        setEmployees(employeesFromJson(value));
    }
}

void EmployeeDirectory::setEmployees(QList<Employee> employees) {
    // Outdates a roster still being read, which would otherwise undo this change when it lands.
    ++m_listGeneration;
    m_employees = std::move(employees);
    // Has to follow the assignment and precede refilter: rows from a search over the old list
    // could point at the wrong employee or past the end.
    m_search.setEmployees(m_employees);
    refilter();
}

void EmployeeDirectory::refilter() {
    // These are positions in m_employees, not ids: rows 0 and 3 put the first and fourth employee
    // on the cards, in the order the search gives them.
    const QList<qsizetype> rows = m_search.matching(m_searchText, m_departmentId);
    QList<Employee> shown;
    shown.reserve(rows.size());
    for (const qsizetype row : rows) {
        shown.append(m_employees.at(row));
    }
    m_cards.fill(std::move(shown));
}

void EmployeeDirectory::setViewerRole(const QString& code) {
    if (const Role role = roleOf(code); m_viewer.role != role) {
        m_viewer.role = role;
        m_cards.setViewer(m_viewer);
        m_details.setViewerRole(code);
        emit viewerChanged();
        // view() depends on canCreate. If the role loses that right while the create form is open,
        // the view falls back to the details or the list; m_formMode stays Create, so regaining
        // the right brings the form back.
        emit viewChanged();
    }
}

void EmployeeDirectory::setViewerId(const QString& id) {
    if (m_viewer.id != id) {
        m_viewer.id = id;
        m_cards.setViewer(m_viewer);
        m_details.setViewerId(id);
        emit viewerChanged();
    }
}

void EmployeeDirectory::setSearchText(const QString& text) {
    if (m_searchText != text) {
        m_searchText = text;
        // Refiltered before the signal, so its listeners already find the matching cards.
        refilter();
        emit filterChanged();
    }
}

void EmployeeDirectory::setDepartmentId(const QString& id) {
    if (m_departmentId != id) {
        m_departmentId = id;
        refilter();
        emit filterChanged();
        // departmentLabel follows the chosen id but notifies through departmentsChanged.
        emit departmentsChanged();
    }
}

QString EmployeeDirectory::departmentLabel() const {
    if (m_departmentId.isEmpty() || !m_departments) {
        return allDepartmentsText;
    }
    const int index = m_departments->indexOf(m_departmentId);
    // An id the list does not know gets the "Все отделы" label instead of an empty one.
    return index >= 0 ? m_departments->nameOf(m_departmentId) : allDepartmentsText;
}

QString EmployeeDirectory::view() const {
    if (m_formMode == FormMode::Create && canCreate()) {
        return QStringLiteral("create");
    }
    // Tested before m_detailsOpen, which may stay true beneath the form; closing the form then
    // uncovers the details again.
    if (m_formMode == FormMode::Edit) {
        return QStringLiteral("edit");
    }
    return m_detailsOpen ? QStringLiteral("details") : QStringLiteral("list");
}

// Gives a pointer into m_employees, or null for an unknown id. It is valid only until the list
// next changes, so use it at once and do not keep it across a request.
const Employee* EmployeeDirectory::find(const QString& employeeId) const {
    for (const Employee& employee : m_employees) {
        if (employee.id == employeeId) {
            return &employee;
        }
    }
    return nullptr;
}

void EmployeeDirectory::setForm(FormMode mode) {
    m_formMode = mode;
    emit viewChanged();
}

void EmployeeDirectory::openCreate() {
    if (!canCreate()) {
        return;
    }
    // The form is filled before the mode changes, so listeners of viewChanged meet it ready.
    m_form.startCreate();
    setForm(FormMode::Create);
}

void EmployeeDirectory::openEdit(const QString& employeeId) {
    const Employee* employee = find(employeeId);
    if (!employee) {
        return;
    }
    // Remembered apart from the form, as update() builds its request path from it.
    m_editId = employeeId;
    m_editFromDetails = false;
    m_form.startEdit(*employee);
    setForm(FormMode::Edit);
}

void EmployeeDirectory::editShown() {
    if (!m_details.hasRecord()) {
        return;
    }
    // Taken from the details' own record, with no lookup in the working list.
    m_editId = m_details.employee().id;
    m_editFromDetails = true;
    m_form.startEdit(m_details.employee());
    setForm(FormMode::Edit);
}

void EmployeeDirectory::openDetails(const QString& employeeId) {
    const Employee* employee = find(employeeId);
    if (!employee) {
        return;
    }
    // The details get the record already in the list; no request is made for it.
    m_details.setEmployee(*employee);
    m_detailsOpen = true;
    emit viewChanged();
}

void EmployeeDirectory::closeDetails() {
    m_detailsOpen = false;
    emit viewChanged();
}

void EmployeeDirectory::closeForm() {
    // An edit begun from a card ends at the list. One begun in the details leaves m_detailsOpen
    // alone and so returns there, and closing the create form does not touch it either.
    if (m_formMode == FormMode::Edit && !m_editFromDetails) {
        m_detailsOpen = false;
    }
    setForm(FormMode::None);
}

void EmployeeDirectory::submitForm() {
    // A second press while a create or update is in flight must not send the request twice.
    if (m_busy) {
        return;
    }
    const EmployeeFormValues values = m_form.values();
    // Asks view() and not m_formMode, so a create form hidden by a change of role cannot be
    // submitted.
    if (view() == u"create") {
        // Checked before anything else: without a password nothing may reach the portal.
        if (values.password.isEmpty()) {
            if (m_notifications) {
                m_notifications->error(passwordRequiredText);
            }
            return;
        }
        if (m_form.canSave()) {
            create(values);
        }
    } else if (view() == u"edit" && m_form.canSave()) {
        update(values);
    }
}

void EmployeeDirectory::create(const EmployeeFormValues& values) {
    // Both are needed up front: one sends the request, the other reports its outcome.
    if (!m_clients || !m_notifications) {
        return;
    }
    setBusy(true);
    m_clients->getApi(UnauthorizedAction::Change)
        ->post(QStringLiteral("/employees"), ApiBody::json(createEmployeeBody(values)), this,
               [this](const ApiResult& result) {
                   // Comes before the result is examined, so failure and success both lift the
                   // overlay. On failure the form stays open with its input for another try.
                   setBusy(false);
                   if (!result.ok() || !result.json.isObject()) {
                       m_notifications->error(createFailedText);
                       return;
                   }
                   m_notifications->success(createdText);
                   // Starts from the list as it is when the answer arrives, not when the request
                   // was sent, so changes made in between are kept. The new employee goes to the
                   // end.
                   QList<Employee> employees = m_employees;
                   employees.append(employeeFromCreatedAccount(result.json));
                   setEmployees(std::move(employees));
                   closeForm();
               });
}

void EmployeeDirectory::update(const EmployeeFormValues& values) {
    if (!m_clients || !m_notifications) {
        return;
    }
    setBusy(true);
    m_clients->getApi(UnauthorizedAction::Change)
        ->patch(employeePath(m_editId), ApiBody::json(updateEmployeeBody(values)), this,
                [this](const ApiResult& result) {
                    setBusy(false);
                    if (!result.ok() || !result.json.isObject()) {
                        m_notifications->error(updateFailedText);
                        return;
                    }
                    m_notifications->success(updatedText);
                    const Employee updated = employeeFromJson(result.json);
                    QList<Employee> employees = m_employees;
                    // Replaced in place, so the employee keeps its position. If the id is no
                    // longer in the list, nothing is added.
                    for (Employee& employee : employees) {
                        if (employee.id == updated.id) {
                            employee = updated;
                        }
                    }
                    setEmployees(std::move(employees));
                    // The details view the form returns to shows what was saved.
                    if (m_editFromDetails && m_details.employee().id == updated.id) {
                        m_details.setEmployee(updated);
                    }
                    // Last, because closeForm signals the view change and the list and details
                    // should be up to date by then.
                    closeForm();
                });
}

void EmployeeDirectory::askDelete(const QString& employeeId) {
    // The flag is written only when ask() accepts; a refused question must not change where an
    // earlier deletion returns to.
    if (mayDeleteEmployee(m_viewer) && m_deletion.ask(employeeId)) {
        m_deleteFromDetails = false;
    }
}

void EmployeeDirectory::deleteShown() {
    if (mayDeleteEmployee(m_viewer) && m_details.hasRecord() &&
        m_deletion.ask(m_details.employee().id)) {
        m_deleteFromDetails = true;
    }
}

void EmployeeDirectory::cancelDelete() {
    m_deletion.cancel();
}

void EmployeeDirectory::confirmDelete() {
    // Besides a missing question this stops a second confirmation while the request runs, and it
    // makes sure start() below has an id to give.
    if (!m_deletion.asked() || m_deletion.deleting() || !m_clients || !m_notifications) {
        return;
    }
    const Employee* employee = find(m_deletion.id());
    const QString ownAccount = m_viewer.id;
    // The viewer's id is an account id, so it is compared with userId and not with the employee's
    // id. With no viewer id or no matching record the check is passed over.
    if (employee && !ownAccount.isEmpty() && employee->userId == ownAccount) {
        m_notifications->error(selfDeleteText);
        return;
    }
    // Copied and captured by value, so the handler does not depend on what m_deletion holds when
    // the answer comes.
    const QString employeeId = *m_deletion.start();
    m_clients->getApi(UnauthorizedAction::Change)
        ->remove(employeePath(employeeId), this, [this, employeeId](const ApiResult& result) {
            // Read before finish(), which ends this deletion; a question asked after that may
            // overwrite the flag.
            const bool fromDetails = m_deleteFromDetails;
            m_deletion.finish();
            if (!result.ok()) {
                m_notifications->error(deleteFailedText);
                return;
            }
            QList<Employee> employees = m_employees;
            // Removes by id from the current list, as rows may have moved during the request.
            employees.removeIf([&](const Employee& e) { return e.id == employeeId; });
            setEmployees(std::move(employees));
            m_notifications->success(deletedText);
            if (fromDetails) {
                // The details still show the deleted employee, so that view is left; a deletion
                // asked from a card leaves the view as it is.
                closeDetails();
            }
        });
}

void EmployeeDirectory::setBusy(bool busy) {
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

} // namespace veltan::people
