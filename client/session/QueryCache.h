#pragma once

#include "QmlInstance.h"
#include "QueryEntry.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QUrlQuery>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace veltan::shell {
class Scheduler;
}

namespace veltan::session {

class ApiClientCache;
class NetworkWatch;
class Session;

// The shared store of screen data requests (GET of the lists and records a screen shows), keyed
// by portal address, user account, path and query:
// - every showing sends the request again, and meanwhile the last answer is shown at once;
// - a failed request is retried up to 3 more times, after 1 s, 2 s and 4 s, while someone still
//   shows it (a refused session — 401 after the client gave up — is not retried);
// - an answer is kept 5 minutes after the last screen showing it closed, then dropped;
// - when the network comes back, every request that is being shown is sent again;
// - nothing happens when the window regains focus;
// - an answer the portal gave an ETag is asked for again with If-None-Match; a 304 then counts
//   as a fresh answer, the one shown (a portal without tags gets plain requests, as always);
// - when the session ends (sign-out, refused refresh) or another account or portal takes over,
//   everything kept is dropped at once: screens still open show nothing, and answers and retries
//   of the old session still under way are ignored, so no account ever sees another's data.
// Screens use it through ScreenQuery; changes (create, update, delete…) never go through here.
class QueryCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr std::array<int, 3> retryDelaysMs = {1000, 2000, 4000};
    static constexpr int retentionMs = 5 * 60 * 1000;

    QueryCache(ApiClientCache* clients, Session* session, veltan::shell::Scheduler* scheduler,
               NetworkWatch* network, QObject* parent = nullptr);
    ~QueryCache() override;

    static QueryCache* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<QueryCache>::create(qml, js);
    }

    // A screen starts showing the request: returns its entry (with the last answer, if kept)
    // and sends the request. Pair every acquire with one release.
    QueryEntry* acquire(const QString& path, const QUrlQuery& query = {},
                        AnswerForm form = AnswerForm::Json);
    // The screen stops showing it; the last release starts the retention time.
    void release(QueryEntry* entry);
    // Sends the request of a shown entry again now (e.g. a screen's own "reload").
    void refetch(QueryEntry* entry);

    // The answer kept as JSON for this request (shown now or within its retention), without showing
    // it or sending anything; undefined when none is kept. For screens that show an earlier answer
    // only when the user asks for that request again (search).
    QJsonValue kept(const QString& path, const QUrlQuery& query = {}) const;

    // Entries currently kept (shown or within retention), for tests and diagnostics.
    int size() const { return int(m_entries.size()); }

    // Drops everything kept and ends every request and retry under way.
    void clear();

private:
    void followAccount();
    QString accountKey() const;
    void fetch(QueryEntry* entry);
    void send(QueryEntry* entry, quint64 generation);
    void onFailure(QueryEntry* entry, quint64 generation, int status);
    void refetchShown();

    ApiClientCache* m_clients;
    Session* m_session;
    veltan::shell::Scheduler* m_scheduler;
    NetworkWatch* m_network;
    QString m_account;
    QHash<QString, QueryEntry*> m_entries;
};

} // namespace veltan::session
