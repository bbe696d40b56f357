/*
 * Builds the objects portal access shares and wires them to each other. Those created here are
 * children of this object and are deleted with it, while a credential store or network manager
 * given in the options is used without being reparented. QML gets them only through
 * installQmlInstances.
 */
#include "PortalAccess.h"

#include "ApiClientCache.h"
#include "ApiTransport.h"
#include "AppInfo.h"
#include "KeychainCredentialStore.h"
#include "NetworkWatch.h"
#include "PersistedKeys.h"
#include "QueryCache.h"
#include "Session.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QSettings>

using namespace veltan::ui;

namespace veltan::session {

using namespace veltan::shell;

// Members are initialized in the order the class declares them, and later ones take earlier ones
// as arguments: m_clients needs the session, keys and transport, and m_queries needs m_clients and
// m_networkWatch. Keep that order when adding or moving a member.
PortalAccess::PortalAccess(Scheduler* scheduler, Notifications* notifications,
                           PageNavigator* navigator, Options options, QObject* parent)
    : QObject(parent),
      m_network(options.network ? options.network : new QNetworkAccessManager(this)),
      m_credentials(options.credentials
                        ? options.credentials
                        : new KeychainCredentialStore(veltan::app::identifier, this)),
      m_session(new Session(this)),
      m_keys(new PersistedKeys(std::move(options.settings), m_credentials, scheduler, notifications,
                               this)),
      m_transport(new ApiTransport(m_network, options.transferTimeout, this)),
      m_clients(new ApiClientCache(m_session, m_keys, m_transport, notifications, navigator, this)),
      m_networkWatch(new NetworkWatch(this)),
      m_queries(new QueryCache(m_clients, m_session, scheduler, m_networkWatch, this)) {
    // This setting holds for the whole application, so it is left alone when the caller brings its
    // own network manager.
    if (!options.network) {
        // The proxy the user set for the whole system, as a browser would use it.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    }
    if (options.followSystemNetwork) {
        m_networkWatch->followSystemWhenNeeded();
    }
}

PortalAccess::~PortalAccess() = default;

void PortalAccess::installQmlInstances() {
    QmlInstance<Session>::set(m_session);
    QmlInstance<PersistedKeys>::set(m_keys);
    QmlInstance<ApiClientCache>::set(m_clients);
    QmlInstance<QueryCache>::set(m_queries);
}

} // namespace veltan::session
