#include "ApiClient.h"

#include "AccessLog.h"
#include "ApiTransport.h"
#include "Session.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>

namespace veltan::session {

namespace {

// The token endpoints never carry the bearer and are never refreshed.
bool isTokenEndpoint(const QString& path) {
    // A match anywhere in the path counts, so a query string after the endpoint makes no
    // difference.
    return path.contains(QLatin1String("/auth/login")) ||
           path.contains(QLatin1String("/auth/refresh"));
}

// Every key and value fully percent-encoded ("+" included), as a browser's encodeURIComponent.
QString encodedQuery(const QUrlQuery& query) {
    QStringList pairs;
    // Decoded first, so that nothing is encoded twice: the value "a b+c" comes out as "a%20b%2Bc".
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' +
                                         QUrl::toPercentEncoding(value)));
    }
    return pairs.join(QLatin1Char('&'));
}

} // namespace

// One request's state from send to finish, shared by the transport callback and the waiting list.
// Each dispatch renews sentWithToken, while sentForUser stays as it was at send.
struct ApiClient::Pending {
    ApiRequest request;
    QPointer<QObject> context;
    ApiCallback done;
    bool retried = false;
    QString sentWithToken;
    QString sentForUser;
    ApiResult firstRefusal;
};

// m_baseUrl is built from the member because the parameter has been moved from by then;
// m_portalAddress must therefore be declared before it.
ApiClient::ApiClient(QString portalAddress, Session* session, ApiTransport* transport,
                     std::function<void()> onUnauthorized, QObject* parent)
    : QObject(parent), m_portalAddress(std::move(portalAddress)),
      m_baseUrl(m_portalAddress + QStringLiteral("/api")), m_session(session),
      m_transport(transport), m_onUnauthorized(std::move(onUnauthorized)) {}

ApiClient::~ApiClient() = default;

bool ApiClient::busy() const {
    return m_inFlight > 0;
}

void ApiClient::send(ApiRequest request, QObject* context, ApiCallback done) {
    auto pending = std::make_shared<Pending>();
    pending->request = std::move(request);
    // Without a context the client itself stands in, so that done still runs.
    pending->context = context ? context : this;
    pending->done = std::move(done);
    pending->sentForUser = m_session->id();
    ++m_inFlight;
    dispatch(std::move(pending));
}

void ApiClient::get(const QString& path, QObject* context, ApiCallback done,
                    const QUrlQuery& query) {
    ApiRequest request("GET", path);
    request.query = query;
    send(std::move(request), context, std::move(done));
}

void ApiClient::post(const QString& path, ApiBody body, QObject* context, ApiCallback done) {
    send(ApiRequest("POST", path, std::move(body)), context, std::move(done));
}

void ApiClient::patch(const QString& path, ApiBody body, QObject* context, ApiCallback done) {
    send(ApiRequest("PATCH", path, std::move(body)), context, std::move(done));
}

void ApiClient::remove(const QString& path, QObject* context, ApiCallback done) {
    send(ApiRequest("DELETE", path), context, std::move(done));
}

void ApiClient::dispatch(std::shared_ptr<Pending> pending) {
    // The token goes into a copy, so a retry starts from the request as it was given.
    ApiRequest request = pending->request;
    // A caller's own Authorization header is dropped, whatever its case, so it cannot go out
    // beside or instead of the session's.
    request.headers.removeIf([](const auto& header) {
        return QByteArrayView(header.first).compare("Authorization", Qt::CaseInsensitive) == 0;
    });
    pending->sentWithToken = m_session->accessToken();
    if (!isTokenEndpoint(request.path) && !pending->sentWithToken.isEmpty()) {
        request.headers.append({"Authorization", "Bearer " + pending->sentWithToken.toUtf8()});
    }
    QUrl url(m_baseUrl + request.path);
    if (!request.query.isEmpty()) {
        const QString own = url.query(QUrl::FullyEncoded);
        const QString added = encodedQuery(request.query);
        // A query already in the path is kept in front: "/x?a=1" with b=2 gives "a=1&b=2".
        // StrictMode takes the encoded text as it stands.
        url.setQuery(own.isEmpty() ? added : own + QLatin1Char('&') + added, QUrl::StrictMode);
    }
    m_transport->send(url, request, this,
                      [this, pending](const ApiResult& result) { onAnswer(pending, result); });
}

void ApiClient::onAnswer(std::shared_ptr<Pending> pending, const ApiResult& result) {
    // One retry at most: a second 401 goes to the caller, which prevents an endless round of
    // refreshes.
    if (result.status != 401 || pending->retried || isTokenEndpoint(pending->request.path)) {
        finish(pending, result);
        return;
    }
    if (sessionEnded(*pending)) {
        // Refused for a session that is over: renewing it, or sending the request again with
        // the tokens of whoever is signed in now, would act for the wrong account.
        finish(pending, result);
        return;
    }
    pending->retried = true;
    pending->firstRefusal = result;
    const QString current = m_session->accessToken();
    if (!current.isEmpty() && current != pending->sentWithToken) {
        // Refused for a token that another refresh has already replaced: just send it again.
        dispatch(std::move(pending));
        return;
    }
    // Requests refused while a refresh is under way wait for its outcome instead of starting
    // another.
    m_waitingForRefresh.append(std::move(pending));
    if (!m_refreshing) {
        refresh();
    }
}

bool ApiClient::sessionEnded(const Pending& pending) const {
    // A request sent without a token was not made for a session, so it does not count as ended.
    return !pending.sentWithToken.isEmpty() &&
           (!m_session->signedIn() || m_session->id() != pending.sentForUser);
}

void ApiClient::refresh() {
    m_refreshing = true;
    const QString refreshToken = m_session->refreshToken();
    const ApiRequest request(
        "POST", QStringLiteral("/auth/refresh"),
        ApiBody::json(QJsonObject{{QStringLiteral("refresh_token"), refreshToken}}));
    // Goes straight to the transport, so it is not counted in m_inFlight, and a 401 here cannot
    // set off another refresh through onAnswer.
    m_transport->send(
        QUrl(m_baseUrl + QStringLiteral("/auth/refresh")), request, this,
        [this, refreshToken](const ApiResult& result) {
            if (m_session->refreshToken() != refreshToken) {
                // The session ended (sign-out, another sign-in) while the refresh was under way:
                // its new tokens belong to no one now, and the session there now stays as it is.
                abandonRefresh();
                return;
            }
            const QString access = result.json[QLatin1String("access_token")].toString();
            const QString refresh = result.json[QLatin1String("refresh_token")].toString();
            // Both tokens are required: a 200 answer that lacks one counts as refused, and neither
            // is stored.
            const bool renewed = result.ok() && !access.isEmpty() && !refresh.isEmpty();
            if (renewed) {
                m_session->setAccessToken(access);
                m_session->setRefreshToken(refresh);
            } else {
                qCInfo(accessLog).nospace() << "token refresh refused (status " << result.status
                                            << ' ' << result.transportError << ')';
            }
            finishRefresh(renewed);
        });
}

void ApiClient::finishRefresh(bool renewed) {
    m_refreshing = false;
    // The member list is emptied first, because dispatch, logout or a callback may lead to new
    // entries while the loops below run.
    const auto waiting = std::exchange(m_waitingForRefresh, {});
    if (renewed) {
        for (const auto& pending : waiting) {
            dispatch(pending);
        }
        return;
    }
    // Sign-out comes before the callbacks, so code that runs in them already finds the session
    // ended.
    m_session->logout();
    if (m_onUnauthorized) {
        m_onUnauthorized();
    }
    for (const auto& pending : waiting) {
        finish(pending, pending->firstRefusal);
    }
}

void ApiClient::abandonRefresh() {
    m_refreshing = false;
    for (const auto& pending : std::exchange(m_waitingForRefresh, {})) {
        // The callers get the 401 that parked them; the session is not signed out here.
        finish(pending, pending->firstRefusal);
    }
}

void ApiClient::finish(const std::shared_ptr<Pending>& pending, const ApiResult& result) {
    // Counted down before the callback: if done sends a follow-up request, the count is above zero
    // again and idle waits for that one.
    --m_inFlight;
    // When the context object is gone the answer is dropped, but the request has still been
    // counted down.
    if (pending->context) {
        pending->done(result);
    }
    if (m_inFlight == 0) {
        emit idle();
    }
}

} // namespace veltan::session
