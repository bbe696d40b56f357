/*
 * Keeps the password dialog's fields and sends the change request. The mode follows from the
 * administrator wish and the account id together, and it decides both what canSubmit() demands and
 * which path and body submit() builds. Busy is raised for the duration of the request; success
 * clears the fields before done is emitted, while failure leaves them for another try.
 */
#include "PasswordChange.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "FieldChecks.h"
#include "Notifications.h"

#include <QJsonObject>
#include <QUrl>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::people {

using namespace veltan::shell;

PasswordChange::PasswordChange(QObject* parent)
    : PasswordChange(QmlInstance<ApiClientCache>::get(), QmlInstance<Notifications>::get(),
                     parent) {}

PasswordChange::PasswordChange(ApiClientCache* clients, Notifications* notifications,
                               QObject* parent)
    : QObject(parent), m_clients(clients), m_notifications(notifications) {}

void PasswordChange::setAdminMode(bool admin) {
    if (m_adminWanted != admin) {
        m_adminWanted = admin;
        // Both signals are needed: canSubmit depends on the mode but is announced through changed.
        emit modeChanged();
        emit changed();
    }
}

void PasswordChange::setAccountId(const QString& id) {
    if (m_accountId != id) {
        m_accountId = id;
        emit modeChanged();
        emit changed();
    }
}

void PasswordChange::setOldPassword(const QString& text) {
    m_old = text;
    m_oldError = !validatePassword(text);
    emit changed();
}

void PasswordChange::setNewPassword(const QString& text) {
    m_new = text;
    m_newError = !validatePassword(text);
    emit changed();
}

void PasswordChange::setConfirmation(const QString& text) {
    m_confirmation = text;
    m_confirmationError = !validatePassword(text);
    emit changed();
}

void PasswordChange::setOldShown(bool shown) {
    m_oldShown = shown;
    emit changed();
}

void PasswordChange::setNewShown(bool shown) {
    m_newShown = shown;
    emit changed();
}

void PasswordChange::setConfirmationShown(bool shown) {
    m_confirmationShown = shown;
    emit changed();
}

bool PasswordChange::canSubmit() const {
    // The old password matters in own mode only, so text left in that field cannot block an
    // administrator.
    if (ownMode() && (m_old.isEmpty() || m_oldError)) {
        return false;
    }
    return !m_new.isEmpty() && !m_confirmation.isEmpty() && !m_newError && !m_confirmationError &&
           m_new == m_confirmation;
}

// Clears what was typed, along with visibility and flags. Mode, account id and busy state stay, so
// a reset during a request does not allow a second one.
void PasswordChange::reset() {
    m_old.clear();
    m_new.clear();
    m_confirmation.clear();
    m_oldShown = m_newShown = m_confirmationShown = false;
    m_oldError = m_newError = m_confirmationError = false;
    emit changed();
}

void PasswordChange::submit() {
    if (!canSubmit() || m_busy || !m_clients || !m_notifications) {
        return;
    }
    // Path and body are built from the current fields before sending, so later edits do not alter
    // this request.
    QJsonObject body{{QStringLiteral("newPassword"), m_new}};
    QString path = QStringLiteral("/employees/change-password");
    if (adminMode()) {
        // The account id goes into the path as one segment, whatever it holds.
        path += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(m_accountId));
    } else {
        body.insert(QStringLiteral("password"), m_old);
    }
    // Raised before the request goes out, so that a repeated submit() stops at the guard above.
    setBusy(true);
    m_clients->getApi(UnauthorizedAction::Change)
        ->post(path, ApiBody::json(body), this, [this](const ApiResult& result) {
            // Lowered before the result is examined, so success and failure both make the dialog
            // usable again.
            setBusy(false);
            if (!result.ok()) {
                m_notifications->error(failedText);
                return;
            }
            m_notifications->success(doneText);
            reset();
            emit done();
        });
}

void PasswordChange::setBusy(bool busy) {
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

} // namespace veltan::people
