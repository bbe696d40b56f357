#pragma once

#include "ApiTransport.h"

#include <QObject>
#include <memory>

class QNetworkAccessManager;
class QSettings;

namespace veltan::shell {
class PageNavigator;
class Scheduler;
} // namespace veltan::shell
namespace veltan::ui {
class Notifications;
}

namespace veltan::session {

class QueryCache;

class ApiClientCache;
class CredentialStore;
class NetworkWatch;
class PersistedKeys;
class Session;

// Everything portal access shares across both pages for the life of the window frame: the
// session, the persisted keys, the API client cache and the screen-data cache.
class PortalAccess : public QObject {
    Q_OBJECT

public:
    struct Options {
        // portalUrl's settings; nullptr: the user's settings of com.veltan.crm.
        std::unique_ptr<QSettings> settings;
        // nullptr: the system's credential store.
        CredentialStore* credentials = nullptr;
        // nullptr: a network access manager of our own.
        QNetworkAccessManager* network = nullptr;
        // Follow the system's reachability to refetch shown screen data on reconnection.
        bool followSystemNetwork = true;
        // How long a request may go without moving a byte before it fails.
        std::chrono::milliseconds transferTimeout = ApiTransport::defaultTransferTimeout;
    };

    PortalAccess(veltan::shell::Scheduler* scheduler, veltan::ui::Notifications* notifications,
                 veltan::shell::PageNavigator* navigator, Options options,
                 QObject* parent = nullptr);
    ~PortalAccess() override;

    // Makes these objects the QML singletons Session, PersistedKeys, ApiClientCache, QueryCache.
    void installQmlInstances();

    Session& session() { return *m_session; }
    PersistedKeys& keys() { return *m_keys; }
    ApiClientCache& clients() { return *m_clients; }
    QueryCache& queries() { return *m_queries; }
    NetworkWatch& network() { return *m_networkWatch; }
    CredentialStore& credentials() { return *m_credentials; }
    ApiTransport& transport() { return *m_transport; }

private:
    QNetworkAccessManager* m_network;
    CredentialStore* m_credentials;
    Session* m_session;
    PersistedKeys* m_keys;
    ApiTransport* m_transport;
    ApiClientCache* m_clients;
    NetworkWatch* m_networkWatch;
    QueryCache* m_queries;
};

} // namespace veltan::session
