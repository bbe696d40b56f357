#pragma once

#include "ApiTypes.h"

#include <QObject>
#include <QString>
#include <functional>

namespace veltan::session {

class ApiTransport;
class Session;

// The portal API client: base address = portal address + "/api" (joined as plain text), the
// session's current access token as bearer on every request but the two token endpoints, and
// one silent token refresh when the portal answers 401.
//
// On a 401 the client renews the tokens with POST /auth/refresh and sends the refused request
// once more with the new token; the caller gets whatever that second attempt yields. Requests
// refused while a refresh is already under way wait for it instead of starting their own, so the
// refresh token is used once. When the refresh fails the session is emptied (logout), the
// unauthorised action runs once, and every waiting caller gets its first 401. A 401 or a renewal
// that arrives after its session has ended (sign-out, another sign-in) is passed on as it is:
// it never renews, resends or empties the session that is there now.
//
// Callers never retry by themselves here; screen data requests get their retries from QueryCache.
// Don't keep the pointer: ask ApiClientCache::getApi each time, the client may be replaced.
class ApiClient : public QObject {
    Q_OBJECT

public:
    ApiClient(QString portalAddress, Session* session, ApiTransport* transport,
              std::function<void()> onUnauthorized, QObject* parent = nullptr);
    ~ApiClient() override;

    QString portalAddress() const { return m_portalAddress; }
    QString baseUrl() const { return m_baseUrl; }

    // `done` runs once with the result, later, unless `context` has been destroyed by then.
    void send(ApiRequest request, QObject* context, ApiCallback done);

    void get(const QString& path, QObject* context, ApiCallback done, const QUrlQuery& query = {});
    void post(const QString& path, ApiBody body, QObject* context, ApiCallback done);
    void patch(const QString& path, ApiBody body, QObject* context, ApiCallback done);
    void remove(const QString& path, QObject* context, ApiCallback done);

    // True while requests of this client are in flight or waiting for a refresh.
    bool busy() const;

signals:
    // Emitted when the last pending request has finished.
    void idle();

private:
    struct Pending;
    void dispatch(std::shared_ptr<Pending> pending);
    void onAnswer(std::shared_ptr<Pending> pending, const ApiResult& result);
    bool sessionEnded(const Pending& pending) const;
    void refresh();
    void finishRefresh(bool renewed);
    void abandonRefresh();
    void finish(const std::shared_ptr<Pending>& pending, const ApiResult& result);

    QString m_portalAddress;
    QString m_baseUrl;
    Session* m_session;
    ApiTransport* m_transport;
    std::function<void()> m_onUnauthorized;
    int m_inFlight = 0;
    bool m_refreshing = false;
    QList<std::shared_ptr<Pending>> m_waitingForRefresh;
};

} // namespace veltan::session
