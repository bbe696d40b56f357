#pragma once

#include "ApiTypes.h"
#include "QmlInstance.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::shell {
class PageNavigator;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::session {

class ApiClient;
class ApiTransport;
class PersistedKeys;
class Session;

// At most one portal API client for the whole window. getApi returns the existing client, or
// creates one from the persisted portal address and the given unauthorised action and keeps it;
// setApiBaseURL persists a new address and drops the client, so the next getApi makes a new one.
//
// Usage from a screen's C++:
//     frameClients->getApi(UnauthorizedAction::Change)
//         ->post("/news", ApiBody::json(object), this, [this](const ApiResult& result) {
//             if (!result.ok()) {
//                 notifications->error(result.message(QStringLiteral("…fallback…")));
//                 return;
//             }
//             … result.json …
//         });
// Screen data (lists and records a screen shows) goes through ScreenQuery instead, which passes
// UnauthorizedAction::ScreenData.
class ApiClientCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString signInAgainText =
        QStringLiteral("Вам нужно повторно войти в систему");

    ApiClientCache(Session* session, PersistedKeys* keys, ApiTransport* transport,
                   veltan::ui::Notifications* notifications,
                   veltan::shell::PageNavigator* navigator, QObject* parent = nullptr);
    ~ApiClientCache() override;

    static ApiClientCache* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<ApiClientCache>::create(qml, js);
    }

    // Never null. The kind only matters when this call creates the client.
    ApiClient* getApi(UnauthorizedAction onUnauthorized);
    // Persists `address` as portalUrl and drops the client. Requests already sent by the dropped
    // client still finish and answer their callers.
    void setApiBaseURL(const QString& address);
    // The portal the next request goes to.
    QString portalAddress() const;

    // The transport the sign-in requests use directly (they bypass the client).
    ApiTransport* transport() const { return m_transport; }

signals:
    // setApiBaseURL ran: the next request may go to another portal.
    void portalChanged();

private:
    std::function<void()> actionFor(UnauthorizedAction kind);

    Session* m_session;
    PersistedKeys* m_keys;
    ApiTransport* m_transport;
    veltan::ui::Notifications* m_notifications;
    veltan::shell::PageNavigator* m_navigator;
    QPointer<ApiClient> m_client;
};

} // namespace veltan::session
