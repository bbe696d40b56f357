#pragma once

#include "ApiTypes.h"
#include "OffThread.h"

#include <QObject>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace veltan::session {

// The one place that builds every portal request and the one that judges every reply — used by
// the API client, its token refresh and the sign-in screen alike. Requests carry no cookies; the
// system proxy and certificate store apply. Only http and https addresses are fetched: any other
// address fails at once without an answer, so a typed portal address can never make us read
// local files or compiled-in resources.
//
// A request that moves no byte either way for the transfer timeout (an idle time, not a limit on
// the whole transfer) is given up and fails without an answer, like an unreachable portal: a
// portal that accepts the connection and then stays silent must not keep a loading screen up and
// a connection open forever. A slow but moving transfer (a big upload or download) is never cut.
// A request may carry a TransferControl to follow its bytes and stop it.
class ApiTransport : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTransferTimeout = std::chrono::seconds(30);

    explicit ApiTransport(QNetworkAccessManager* network,
                          std::chrono::milliseconds transferTimeout = defaultTransferTimeout,
                          QObject* parent = nullptr);

    // Sends `request` to `url` (its path and query already applied by the caller; request.path
    // and request.query are ignored here). `done` runs once, later, unless `context` is gone.
    void send(const QUrl& url, const ApiRequest& request, QObject* context, ApiCallback done);

    // JSON bodies above this size are read on a worker thread, so that a big list (10,000
    // employees) never holds up the window; smaller ones cost less than the hand-over.
    static constexpr qsizetype defaultOffThreadJsonBytes = veltan::shell::offThreadBytes;
    // For tests: 0 sends every JSON answer through the worker.
    void setOffThreadJsonBytes(qsizetype bytes) { m_offThreadJsonBytes = bytes; }

private:
    // The answer of a finished reply as every caller sees it, its JSON not read yet; `readBody`,
    // when given, is the body already read from it.
    static ApiResult answerOf(QNetworkReply* reply, const QByteArray* readBody);
    static void readJson(ApiResult& result);

    QNetworkAccessManager* m_network;
    std::chrono::milliseconds m_transferTimeout;
    qsizetype m_offThreadJsonBytes = defaultOffThreadJsonBytes;
};

} // namespace veltan::session
