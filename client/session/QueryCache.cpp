#include "QueryCache.h"

#include "AccessLog.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "NetworkWatch.h"
#include "QueryEntry.h"
#include "Scheduler.h"

namespace {

QString keyOf(const QString& path, const QUrlQuery& query) {
    return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

} // namespace

QueryCache::QueryCache(ApiClientCache* clients, Scheduler* scheduler, NetworkWatch* network,
                       QObject* parent)
    : QObject(parent), m_clients(clients), m_scheduler(scheduler) {
    if (network) {
        connect(network, &NetworkWatch::reconnected, this, &QueryCache::refetchShown);
    }
}

QueryCache::~QueryCache() = default;

QueryEntry* QueryCache::acquire(const QString& path, const QUrlQuery& query) {
    const QString key = keyOf(path, query);
    QueryEntry* entry = m_entries.value(key);
    if (!entry) {
        entry = new QueryEntry(path, query, this);
        m_entries.insert(key, entry);
    }
    ++entry->m_viewers;
    // A request already under way (or waiting for its retry) serves this showing too.
    if (!entry->loading()) {
        fetch(entry);
    }
    return entry;
}

void QueryCache::release(QueryEntry* entry) {
    if (!entry || --entry->m_viewers > 0) {
        return;
    }
    const quint64 retention = ++entry->m_retention;
    m_scheduler->singleShot(retentionMs, entry, [this, entry, retention] {
        if (entry->m_retention != retention || entry->m_viewers > 0) {
            return;
        }
        m_entries.remove(keyOf(entry->path(), entry->query()));
        entry->deleteLater();
    });
}

void QueryCache::refetch(QueryEntry* entry) {
    if (entry && entry->m_viewers > 0) {
        fetch(entry);
    }
}

void QueryCache::refetchShown() {
    for (QueryEntry* entry : std::as_const(m_entries)) {
        refetch(entry);
    }
}

void QueryCache::fetch(QueryEntry* entry) {
    const quint64 generation = ++entry->m_generation;
    entry->m_attempt = 0;
    entry->setLoading(true);
    send(entry, generation);
}

void QueryCache::send(QueryEntry* entry, quint64 generation) {
    m_clients->getApi(UnauthorizedAction::ScreenData)
        ->get(
            entry->path(), entry,
            [this, entry, generation](const ApiResult& result) {
                if (entry->m_generation != generation) {
                    return;
                }
                if (!result.ok()) {
                    onFailure(entry, generation, result.status);
                    return;
                }
                // A 2xx answer without a JSON body still counts: the screen shows "nothing".
                entry->setAnswer(result.json.isUndefined() ? QJsonValue(QJsonValue::Null)
                                                           : result.json);
                entry->setError(false, 0);
                entry->setLoading(false);
            },
            entry->query());
}

void QueryCache::onFailure(QueryEntry* entry, quint64 generation, int status) {
    // Retrying a refused session would only repeat the "sign in again" round, and nobody needs
    // the answer of a screen that has closed.
    const bool retry =
        status != 401 && entry->m_viewers > 0 && entry->m_attempt < int(retryDelaysMs.size());
    if (!retry) {
        qCInfo(accessLog).nospace()
            << "screen data request " << entry->path() << " failed (status " << status << ')';
        entry->setError(true, status);
        entry->setLoading(false);
        return;
    }
    const int delay = retryDelaysMs[std::size_t(entry->m_attempt++)];
    m_scheduler->singleShot(delay, entry, [this, entry, generation] {
        if (entry->m_generation != generation) {
            return;
        }
        if (entry->m_viewers == 0) {
            entry->setError(true, 0);
            entry->setLoading(false);
            return;
        }
        send(entry, generation);
    });
}
