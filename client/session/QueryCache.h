#pragma once

#include "QmlInstance.h"

#include <QHash>
#include <QObject>
#include <QUrlQuery>
#include <QtQml/qqmlregistration.h>
#include <array>

class ApiClientCache;
class NetworkWatch;
class QueryEntry;
class Scheduler;

// The shared store of screen data requests (GET of the lists and records a screen shows), keyed
// by path and query:
// - every showing sends the request again, and meanwhile the last answer is shown at once;
// - a failed request is retried up to 3 more times, after 1 s, 2 s and 4 s, while someone still
//   shows it (a refused session — 401 after the client gave up — is not retried);
// - an answer is kept 5 minutes after the last screen showing it closed, then dropped;
// - when the network comes back, every request that is being shown is sent again;
// - nothing happens when the window regains focus.
// Screens use it through ScreenQuery; changes (create, update, delete…) never go through here.
class QueryCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr std::array<int, 3> retryDelaysMs = {1000, 2000, 4000};
    static constexpr int retentionMs = 5 * 60 * 1000;

    QueryCache(ApiClientCache* clients, Scheduler* scheduler, NetworkWatch* network,
               QObject* parent = nullptr);
    ~QueryCache() override;

    static QueryCache* create(QQmlEngine* qml, QJSEngine* js) {
        return QmlInstance<QueryCache>::create(qml, js);
    }

    // A screen starts showing the request: returns its entry (with the last answer, if kept)
    // and sends the request. Pair every acquire with one release.
    QueryEntry* acquire(const QString& path, const QUrlQuery& query = {});
    // The screen stops showing it; the last release starts the retention time.
    void release(QueryEntry* entry);
    // Sends the request of a shown entry again now (e.g. a screen's own "reload").
    void refetch(QueryEntry* entry);

    // Entries currently kept (shown or within retention), for tests and diagnostics.
    int size() const { return int(m_entries.size()); }

private:
    void fetch(QueryEntry* entry);
    void send(QueryEntry* entry, quint64 generation);
    void onFailure(QueryEntry* entry, quint64 generation, int status);
    void refetchShown();

    ApiClientCache* m_clients;
    Scheduler* m_scheduler;
    QHash<QString, QueryEntry*> m_entries;
};
