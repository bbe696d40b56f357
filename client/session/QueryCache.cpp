#include "QueryCache.h"

#include "AccessLog.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "NetworkWatch.h"
#include "QueryEntry.h"
#include "Scheduler.h"
#include "Session.h"

namespace veltan::session {

using namespace veltan::shell;

using namespace Qt::StringLiterals;

namespace {

QString keyOf(const QString& account, const QString& path, const QUrlQuery& query,
              AnswerForm form) {
    // The two forms of one request are two entries: a screen reading bytes never finds a tree.
    return account + (form == AnswerForm::Bytes ? u"\nbytes\n"_s : u"\n"_s) + path +
           QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

} // namespace

QueryCache::QueryCache(ApiClientCache* clients, Session* session, Scheduler* scheduler,
                       NetworkWatch* network, QObject* parent)
    : QObject(parent), m_clients(clients), m_session(session), m_scheduler(scheduler),
      m_network(network), m_account(accountKey()) {
    if (network) {
        connect(network, &NetworkWatch::reconnected, this, &QueryCache::refetchShown);
    }
    connect(m_session, &Session::idChanged, this, &QueryCache::followAccount);
    connect(m_session, &Session::accessTokenChanged, this, &QueryCache::followAccount);
    connect(m_clients, &ApiClientCache::portalChanged, this, &QueryCache::followAccount);
}

QueryCache::~QueryCache() = default;

QString QueryCache::accountKey() const {
    // Portal addresses never hold a line break (the sign-in form refuses them).
    return m_clients->portalAddress() + QLatin1Char('\n') + m_session->id();
}

void QueryCache::followAccount() {
    const QString account = accountKey();
    // An emptied session ends its data even when no account field told (an account without id).
    if (account != m_account || !m_session->signedIn()) {
        m_account = account;
        clear();
    }
}

void QueryCache::clear() {
    const auto entries = std::exchange(m_entries, {});
    for (QueryEntry* entry : entries) {
        ++entry->m_generation; // the answer or retry under way finds itself stale
        ++entry->m_retention;
        if (entry->m_viewers == 0) {
            entry->deleteLater();
            continue;
        }
        // Still bound to an open screen, which shows nothing of it from now on and lets it go
        // when it closes; showing again acquires a fresh entry of the new account.
        entry->m_ended = true;
        entry->dropAnswer();
        entry->m_etag.clear();
        entry->setError(false, 0);
        entry->setLoading(false);
    }
}

QueryEntry* QueryCache::acquire(const QString& path, const QUrlQuery& query, AnswerForm form) {
    const QString key = keyOf(m_account, path, query, form);
    QueryEntry* entry = m_entries.value(key);
    if (!entry) {
        entry = new QueryEntry(path, query, form, this);
        m_entries.insert(key, entry);
    }
    ++entry->m_viewers;
    // A request already under way (or waiting for its retry) serves this showing too.
    if (!entry->loading()) {
        fetch(entry);
    }
    return entry;
}

QJsonValue QueryCache::kept(const QString& path, const QUrlQuery& query) const {
    const QueryEntry* entry = m_entries.value(keyOf(m_account, path, query, AnswerForm::Json));
    return entry && !entry->m_ended ? entry->answer() : QJsonValue(QJsonValue::Undefined);
}

void QueryCache::release(QueryEntry* entry) {
    if (!entry || --entry->m_viewers > 0) {
        return;
    }
    if (entry->m_ended) {
        entry->deleteLater();
        return;
    }
    const QString key = keyOf(m_account, entry->path(), entry->query(), entry->form());
    const quint64 retention = ++entry->m_retention;
    m_scheduler->singleShot(retentionMs, entry, [this, entry, key, retention] {
        if (entry->m_retention != retention || entry->m_viewers > 0) {
            return;
        }
        m_entries.remove(key);
        entry->deleteLater();
    });
}

void QueryCache::refetch(QueryEntry* entry) {
    if (entry && entry->m_viewers > 0 && !entry->m_ended) {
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
    ApiRequest request("GET", entry->path());
    request.query = entry->query();
    if (entry->form() == AnswerForm::Bytes) {
        request.answer = AnswerType::Bytes;
        // Asked for by name, a gzipped body comes as it is: kept small, unpacked on a worker
        // where it is read, rather than on the window's thread as it arrives.
        request.headers.append({QByteArray("Accept-Encoding"), QByteArray("gzip")});
    }
    // The portal answers 304 without a body when what is shown is still its latest answer.
    const bool revalidating = entry->hasData() && !entry->m_etag.isEmpty();
    if (revalidating) {
        request.headers.append({"If-None-Match", entry->m_etag});
    }
    m_clients->getApi(UnauthorizedAction::ScreenData)
        ->send(std::move(request), entry,
               [this, entry, generation, revalidating](const ApiResult& result) {
                   if (entry->m_generation != generation) {
                       return;
                   }
                   if (result.status == 304 && revalidating && entry->hasData()) {
                       // What is shown is the fresh answer: it counts as one, like a 200 with it.
                       entry->setError(false, 0);
                       entry->setLoading(false);
                       return;
                   }
                   if (!result.ok()) {
                       onFailure(entry, generation, result.status);
                       return;
                   }
                   if (entry->form() == AnswerForm::Bytes) {
                       const QByteArray encoding =
                           result.header("Content-Encoding").trimmed().toLower();
                       const bool gzipped = encoding == "gzip";
                       // An encoding not asked for, or a "gzip" body that is none, is no answer.
                       if ((!gzipped && !encoding.isEmpty() && encoding != "identity") ||
                           (gzipped && !result.body.startsWith("\x1f\x8b"))) {
                           onFailure(entry, generation, result.status);
                           return;
                       }
                       entry->setBytes({result.body, gzipped});
                   } else {
                       // A 2xx answer without a JSON body still counts: the screen shows
                       // "nothing".
                       entry->setAnswer(result.json.isUndefined() ? QJsonValue(QJsonValue::Null)
                                                                  : result.json);
                   }
                   entry->m_etag = result.header("ETag");
                   entry->setError(false, 0);
                   entry->setLoading(false);
               });
}

void QueryCache::onFailure(QueryEntry* entry, quint64 generation, int status) {
    if (status == 0 && m_network) {
        m_network->requestWentUnanswered();
    }
    // Only a failure that may pass by itself is tried again: no answer, or a portal in trouble.
    // A 4xx says the same the next time (a refused session would only repeat the "sign in again"
    // round), and nobody needs the answer of a screen that has closed.
    const bool mayPass = status == 0 || status >= 500;
    const bool retry =
        mayPass && entry->m_viewers > 0 && entry->m_attempt < int(retryDelaysMs.size());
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

} // namespace veltan::session
