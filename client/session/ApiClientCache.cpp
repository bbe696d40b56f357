#include "ApiClientCache.h"

#include "ApiClient.h"
#include "Notifications.h"
#include "PageNavigator.h"
#include "PersistedKeys.h"

using namespace veltan::ui;

namespace veltan::session {

using namespace veltan::shell;

ApiClientCache::ApiClientCache(Session* session, PersistedKeys* keys, ApiTransport* transport,
                               Notifications* notifications, PageNavigator* navigator,
                               QObject* parent)
    : QObject(parent), m_session(session), m_keys(keys), m_transport(transport),
      m_notifications(notifications), m_navigator(navigator) {}

ApiClientCache::~ApiClientCache() = default;

ApiClient* ApiClientCache::getApi(UnauthorizedAction onUnauthorized) {
    if (!m_client) {
        m_client = new ApiClient(m_keys->portalUrl(), m_session, m_transport,
                                 actionFor(onUnauthorized), this);
    }
    return m_client;
}

void ApiClientCache::setApiBaseURL(const QString& address) {
    m_keys->setPortalUrl(address);
    // Cleared before portalChanged goes out, so a slot that calls getApi at once gets a client for
    // the new address.
    ApiClient* dropped = std::exchange(m_client, nullptr);
    if (dropped) {
        // Its requests in flight still answer their callers; it goes once they have.
        if (dropped->busy()) {
            connect(dropped, &ApiClient::idle, dropped, &QObject::deleteLater);
        } else {
            // With nothing pending, idle would not come to trigger the deletion.
            dropped->deleteLater();
        }
    }
    emit portalChanged();
}

QString ApiClientCache::portalAddress() const {
    return m_client ? m_client->portalAddress() : m_keys->portalUrl();
}

std::function<void()> ApiClientCache::actionFor(UnauthorizedAction kind) {
    switch (kind) {
    case UnauthorizedAction::ScreenData:
        return [this] {
            m_notifications->error(signInAgainText);
            m_navigator->go(PageNavigator::signInPage);
        };
    case UnauthorizedAction::Change:
        return [this] { m_navigator->go(PageNavigator::signInPage); };
    case UnauthorizedAction::None:
        break;
    }
    // An empty function: calling it would throw, so its holder must test it first.
    return {};
}

} // namespace veltan::session
