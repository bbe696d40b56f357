/*
 * Ties one screen to a shared cache entry and forwards that entry's state and signals. Changing
 * the path, parameters, active flag or answer form goes through reattach(), which lets the old
 * entry go and acquires another when the conditions hold. Without an entry the getters give empty,
 * undefined or false values.
 */
#include "ScreenQuery.h"

#include "QueryCache.h"
#include "QueryEntry.h"

namespace veltan::session {

namespace {

// QVariantMap iterates in key order, so equal maps give the same query text whatever order they
// were filled in: b=2 then a=1 still becomes a=1&b=2.
QUrlQuery queryOf(const QVariantMap& parameters) {
    QUrlQuery query;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        query.addQueryItem(it.key(), it.value().toString());
    }
    return query;
}

} // namespace

ScreenQuery::ScreenQuery(QueryCache* cache, QObject* parent) : QObject(parent), m_cache(cache) {}

ScreenQuery::~ScreenQuery() {
    detach();
}

void ScreenQuery::setPath(const QString& path) {
    if (path == m_path) {
        return;
    }
    m_path = path;
    emit pathChanged();
    reattach();
}

void ScreenQuery::setQuery(const QVariantMap& query) {
    if (query == m_query) {
        return;
    }
    m_query = query;
    emit queryChanged();
    reattach();
}

void ScreenQuery::setActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    emit activeChanged();
    reattach();
}

void ScreenQuery::setAnswerForm(AnswerForm form) {
    if (form != m_form) {
        m_form = form;
        reattach();
    }
}

QVariant ScreenQuery::data() const {
    return m_entry ? m_entry->data() : QVariant();
}

QJsonValue ScreenQuery::answer() const {
    return m_entry ? m_entry->answer() : QJsonValue(QJsonValue::Undefined);
}

QByteArray ScreenQuery::bytes() const {
    return m_entry ? m_entry->bytes() : QByteArray();
}

KeptBytes ScreenQuery::keptBytes() const {
    return m_entry ? m_entry->keptBytes() : KeptBytes();
}

quint64 ScreenQuery::answerGeneration() const {
    // An entry that is still waiting for its first answer also counts as 0, not only a missing
    // one.
    return m_entry && m_entry->hasData() ? m_entry->answerGeneration() : 0;
}

bool ScreenQuery::hasData() const {
    return m_entry && m_entry->hasData();
}

bool ScreenQuery::loading() const {
    return m_entry && m_entry->loading();
}

bool ScreenQuery::error() const {
    return m_entry && m_entry->error();
}

void ScreenQuery::refetch() {
    if (m_cache && m_entry) {
        m_cache->refetch(m_entry);
    }
}

void ScreenQuery::classBegin() {
    // Holds back reattach() while QML sets the properties one by one. The flag starts true, so an
    // object made in C++, where this is not called, attaches as soon as it has a path.
    m_complete = false;
}

void ScreenQuery::componentComplete() {
    m_complete = true;
    reattach();
}

void ScreenQuery::reattach() {
    detach();
    if (m_complete && m_active && !m_path.isEmpty() && m_cache) {
        m_entry = m_cache->acquire(m_path, queryOf(m_query), m_form);
        // Connected only after acquire() returns: whatever the entry signalled during that call is
        // covered by the three signals below.
        connect(m_entry, &QueryEntry::answerChanged, this, &ScreenQuery::dataChanged);
        connect(m_entry, &QueryEntry::loadingChanged, this, &ScreenQuery::loadingChanged);
        connect(m_entry, &QueryEntry::errorChanged, this, &ScreenQuery::errorChanged);
    }
    // Sent even when nothing was attached, because the getters now read another entry or none, and
    // bindings must drop the old values.
    emit dataChanged();
    emit loadingChanged();
    emit errorChanged();
}

void ScreenQuery::detach() {
    if (!m_entry) {
        return;
    }
    // Cut before the release, so that a change the cache makes to the entry while releasing it no
    // longer reaches this screen.
    disconnect(m_entry, nullptr, this, nullptr);
    if (m_cache) {
        m_cache->release(m_entry);
    }
    m_entry = nullptr;
}

} // namespace veltan::session
