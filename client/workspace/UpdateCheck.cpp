/*
 * Asks the portal for an update check and reports the outcome as a notification. The role decides
 * whether a check may start, and the running flag, cleared by the answer, prevents a second one
 * meanwhile.
 */
#include "UpdateCheck.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "Notifications.h"
#include "Role.h"

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::workspace {

using namespace veltan::shell;

UpdateCheck::UpdateCheck(QObject* parent)
    : UpdateCheck(QmlInstance<ApiClientCache>::get(), QmlInstance<Notifications>::get(), parent) {}

UpdateCheck::UpdateCheck(ApiClientCache* clients, Notifications* notifications, QObject* parent)
    : QObject(parent), m_clients(clients), m_notifications(notifications) {}

// The signal follows any change of the role text, even when `allowed` keeps its value, because the
// role property uses it too.
void UpdateCheck::setRole(const QString& role) {
    if (m_role != role) {
        m_role = role;
        emit allowedChanged();
    }
}

bool UpdateCheck::allowed() const {
    return roleOf(m_role) == Role::Admin;
}

void UpdateCheck::check() {
    // The two guarded pointers become null when their objects are destroyed, and then no check
    // starts.
    if (!allowed() || m_running || !m_clients || !m_notifications) {
        return;
    }
    // Set before the request, so that even an immediate answer would clear it afterwards.
    setRunning(true);
    // Turns null if the screen closes first; the answer then skips the flag but still shows its
    // message.
    QPointer<UpdateCheck> self(this);
    Notifications* notifications = m_notifications;
    // The answer is awaited by the notifications, which live as long as the window, not by
    // this object, which goes away with the screen.
    m_clients->getApi(UnauthorizedAction::ScreenData)
        ->get(QStringLiteral("/update"), notifications,
              [self, notifications](const ApiResult& result) {
                  if (self) {
                      self->setRunning(false);
                  }
                  if (result.ok()) {
                      notifications->success(result.message(doneText));
                  } else {
                      notifications->error(result.message(failedText));
                  }
              });
}

void UpdateCheck::setRunning(bool running) {
    if (m_running != running) {
        m_running = running;
        emit runningChanged();
    }
}

} // namespace veltan::workspace
