/*
 * Keeps one employee record together with the viewer's role and id, and derives from them the
 * texts and rights a view binds to. A record arrives by the query that setRecordId points at a
 * path, or directly through showAnswer or setEmployee; the ways meet in setEmployee, which stores
 * it and signals. The getters compute from m_employee on each call, so no derived text has to be
 * kept in step. Display texts are cut to one line, while the business card is built from the uncut
 * record.
 */
#include "EmployeeDetails.h"

#include "BusinessCard.h"
#include "DisplayCut.h"
#include "EmployeePaths.h"
#include "JsonOf.h"
#include "NameParts.h"
#include "Notifications.h"
#include "QueryCache.h"
#include "Roles.h"
#include "ShellOperations.h"

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::org;

namespace veltan::people {

using namespace veltan::shell;

namespace {

QString shown(const QString& text) {
    return cutForDisplay(text, oneLineChars);
}

// Emptiness is tested on the stored text, before any cutting.
QString shownOrNotGiven(const QString& text) {
    return text.isEmpty() ? EmployeeDetails::notGivenText : shown(text);
}

} // namespace

EmployeeDetails::EmployeeDetails(QObject* parent)
    : EmployeeDetails(QmlInstance<QueryCache>::get(), QmlInstance<ShellOperations>::get(),
                      QmlInstance<Notifications>::get(), QTimeZone::systemTimeZone(), parent) {}

// QueryOwner is a base and so is constructed before m_query; its constructor can do no more than
// keep the reference.
EmployeeDetails::EmployeeDetails(QueryCache* queries, ShellOperations* shell,
                                 Notifications* notifications, QTimeZone zone, QObject* parent)
    : QObject(parent), QueryOwner(m_query), m_shell(shell), m_notifications(notifications),
      m_dates(std::move(zone)), m_query(queries) {
    connect(&m_query, &ScreenQuery::dataChanged, this, &EmployeeDetails::takeAnswer);
}

void EmployeeDetails::setRecordId(const QString& employeeId) {
    if (m_recordId != employeeId) {
        m_recordId = employeeId;
        // An empty id becomes an empty path instead of going through employeePath. The shown
        // record is not touched here: it changes when dataChanged reaches takeAnswer.
        m_query.setPath(employeeId.isEmpty() ? QString() : employeePath(employeeId));
        emit recordIdChanged();
    }
}

void EmployeeDetails::takeAnswer() {
    const QJsonValue answer = m_query.answer();
    if (answer.isObject()) {
        setEmployee(employeeFromJson(answer));
    } else {
        // Unlike showAnswer, which ignores anything but an object, a query without one empties the
        // view, so the record of an earlier id does not linger.
        clear();
    }
}

void EmployeeDetails::showAnswer(const QVariant& answer) {
    const QJsonValue value = jsonOf(answer);
    if (value.isObject()) {
        setEmployee(employeeFromJson(value));
    }
}

void EmployeeDetails::setEmployee(const Employee& employee) {
    m_employee = employee;
    m_hasRecord = true;
    emit recordChanged();
    // canEdit and canDelete depend on the record too but notify through viewerChanged, so a new
    // record has to emit both signals.
    emit viewerChanged();
}

void EmployeeDetails::clear() {
    m_employee = {};
    m_hasRecord = false;
    emit recordChanged();
    emit viewerChanged();
}

void EmployeeDetails::setViewerRole(const QString& code) {
    // Compared as a parsed role: two codes that roleOf maps to the same role emit nothing.
    if (const Role role = roleOf(code); m_viewer.role != role) {
        m_viewer.role = role;
        emit viewerChanged();
    }
}

void EmployeeDetails::setViewerId(const QString& id) {
    if (m_viewer.id != id) {
        m_viewer.id = id;
        emit viewerChanged();
    }
}

QString EmployeeDetails::fullName() const {
    return shown(m_employee.fullName);
}

QString EmployeeDetails::initials() const {
    return initialsOf(m_employee.fullName);
}

QString EmployeeDetails::firstName() const {
    // The full name is split first and the part cut afterwards; cutting first could lose the end
    // of a long name before it is split.
    return shown(splitFullName(m_employee.fullName).firstName);
}

QString EmployeeDetails::surname() const {
    return shown(splitFullName(m_employee.fullName).surname);
}

QString EmployeeDetails::patronymicText() const {
    return shownOrNotGiven(splitFullName(m_employee.fullName).patronymic);
}

QString EmployeeDetails::phoneText() const {
    return shownOrNotGiven(m_employee.phone);
}

QString EmployeeDetails::addressText() const {
    return shownOrNotGiven(m_employee.address);
}

QString EmployeeDetails::email() const {
    return shown(m_employee.email);
}

QString EmployeeDetails::position() const {
    return shown(m_employee.position);
}

QString EmployeeDetails::departmentText() const {
    // Only a missing department gives the fallback text; one with an empty name is shown as it is.
    return m_employee.department ? shown(m_employee.department->name)
                                 : QStringLiteral("Не в отделе");
}

QString EmployeeDetails::registeredText() const {
    return m_dates.longDate(m_employee.createdAt);
}

QString EmployeeDetails::roleText() const {
    return roleTitle(roleOf(m_employee.role));
}

bool EmployeeDetails::canEdit() const {
    return m_hasRecord && mayEditEmployee(m_viewer, m_employee);
}

bool EmployeeDetails::canDelete() const {
    // Deleting requires the right to edit as well, and through canEdit also a record.
    return canEdit() && mayDeleteEmployee(m_viewer);
}

QString EmployeeDetails::cardText() const {
    return m_hasRecord ? businessCardText(m_employee) : QString();
}

void EmployeeDetails::saveCard() {
    if (!m_hasRecord || !m_shell || !m_notifications) {
        return;
    }
    const ShellOperations::SaveResult saved = m_shell->saveToDownloads(
        m_employee.fullName + QStringLiteral(".vcf"), businessCardText(m_employee).toUtf8());
    if (!saved.error.isEmpty()) {
        m_notifications->error(saveFailedText);
        return;
    }
    // The click can come after this object is gone, so the callback captures a guarded pointer to
    // the shell and not `this`.
    QPointer<ShellOperations> shell = m_shell;
    m_notifications->notify(QStringLiteral("success"), savedText, [shell] {
        // Failing to find or open the folder shows nothing.
        if (shell) {
            shell->openPath(shell->downloadsFolder());
        }
    });
}

} // namespace veltan::people
