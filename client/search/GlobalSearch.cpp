/*
 * Keeps the search screen's state in step with a shared query cache. Editing the text or the type
 * lets go of the current cache entry and shows whatever answer the cache still keeps for the new
 * pair; an explicit search acquires an entry and follows its signals until the next edit, its
 * destruction or the end of this object. An entry held in `m_query` therefore belongs to the pair
 * now in the fields. Opening a result is separate state, which edits and searches leave alone.
 */
#include "GlobalSearch.h"
#include "JsonOf.h"

#include "Notifications.h"
#include "QueryCache.h"
#include "QueryEntry.h"

#include <array>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::search {

using namespace veltan::shell;

namespace {

const QString searchPath = QStringLiteral("/search");

struct TypeOption {
    const char* code;
    const char* label;
};

// The first row doubles as the fallback label for a type that is not in the table, so "all" has to
// stay first.
constexpr std::array<TypeOption, 4> typeTable = {{{"all", "Все типы"},
                                                  {"employee", "Сотрудники"},
                                                  {"news", "Новости"},
                                                  {"knowledge", "Статьи"}}};

} // namespace

GlobalSearch::GlobalSearch(QObject* parent)
    : GlobalSearch(QmlInstance<QueryCache>::get(), QmlInstance<Notifications>::get(), parent) {}

GlobalSearch::GlobalSearch(QueryCache* queries, Notifications* notifications, QObject* parent)
    : QObject(parent), m_queries(queries), m_notifications(notifications) {
    QList<Choice> options;
    for (const TypeOption& option : typeTable) {
        options.append({QString::fromLatin1(option.code), QString::fromUtf8(option.label)});
    }
    m_typeOptions.fill(std::move(options));
}

GlobalSearch::~GlobalSearch() {
    // Gives the entry back to the cache, which would otherwise go on counting this screen as
    // showing it.
    dropQuery();
}

void GlobalSearch::setQueryText(const QString& text) {
    if (m_queryText != text) {
        m_queryText = text;
        pairEdited();
    }
}

void GlobalSearch::setType(const QString& type) {
    if (m_type != type) {
        m_type = type;
        pairEdited();
    }
}

QString GlobalSearch::typeLabel() const {
    for (const TypeOption& option : typeTable) {
        if (m_type == QLatin1String(option.code)) {
            return QString::fromUtf8(option.label);
        }
    }
    return QString::fromUtf8(typeTable[0].label);
}

bool GlobalSearch::canSearch() const {
    return !m_queryText.trimmed().isEmpty();
}

bool GlobalSearch::searching() const {
    return m_query && m_query->loading();
}

QString GlobalSearch::failureText() const {
    // While a repeated request is loading, the earlier failure is hidden.
    if (!m_query || m_query->loading() || !m_query->error()) {
        return {};
    }
    const int status = m_query->errorStatus();
    QString reason;
    // Status 0 means that no HTTP answer came. Of the rest, 503 is reported as the portal's own
    // error and 404 as a refusal.
    if (status == 0) {
        reason = QStringLiteral("Портал не ответил: проверьте подключение к сети и адрес портала");
    } else if (status >= 500) {
        reason = QStringLiteral("Ошибка на стороне портала (код %1)").arg(status);
    } else {
        reason = QStringLiteral("Портал отклонил запрос (код %1)").arg(status);
    }
    return failedText + QStringLiteral(". ") + reason;
}

QUrlQuery GlobalSearch::pairQuery() const {
    // In key order, as ScreenQuery sends it, so the cache knows the pair either way.
    QUrlQuery query;
    // The text goes in as typed; trimming serves only the blank and length checks.
    query.addQueryItem(QStringLiteral("q"), m_queryText);
    query.addQueryItem(QStringLiteral("type"), m_type);
    return query;
}

void GlobalSearch::dropQuery() {
    if (QueryEntry* entry = m_query.data()) {
        // The pointer is cleared and the signals are cut before release(), so that nothing the
        // cache does to the entry from then on, even deleting it, can reach this object's
        // handlers.
        m_query.clear();
        disconnect(entry, nullptr, this, nullptr);
        if (m_queries) {
            m_queries->release(entry);
        }
    }
}

void GlobalSearch::pairEdited() {
    // The request of the pair left behind stops being shown; its answer stays in the cache.
    dropQuery();
    emit pairChanged();
    // `failureText` notifies through this signal as well, so dropping the entry must emit it even
    // if no request was running.
    emit searchingChanged();
    show(m_queries ? m_queries->kept(searchPath, pairQuery()) : QJsonValue());
}

void GlobalSearch::search() {
    if (!canSearch() || !m_queries) {
        return;
    }
    // The portal refuses a longer query; saying so here saves three pointless retries.
    const QString trimmed = m_queryText.trimmed();
    // Counts code points rather than UTF-16 units: 200 emoji outside the basic plane pass,
    // although QString::size() would say 400. Exactly 200 is allowed.
    if (trimmed.toUcs4().size() > maxQueryChars) {
        if (m_notifications) {
            m_notifications->error(tooLongText);
        }
        return;
    }
    // The pair has already been searched and its entry is held, so it is fetched again. Acquiring
    // it a second time would not be balanced, because `dropQuery` releases once.
    if (m_query) {
        m_queries->refetch(m_query);
        emit searchingChanged();
        return;
    }
    QueryEntry* entry = m_queries->acquire(searchPath, pairQuery());
    m_query = entry;
    connect(entry, &QueryEntry::answerChanged, this, [this, entry] { show(entry->answer()); });
    connect(entry, &QueryEntry::loadingChanged, this, &GlobalSearch::searchingChanged);
    // An error changes `failureText`, which shares its notification with `searching`.
    connect(entry, &QueryEntry::errorChanged, this, &GlobalSearch::searchingChanged);
    // The session ended under the screen: the entry goes, and with it the search.
    connect(entry, &QObject::destroyed, this, [this] {
        m_query.clear();
        emit searchingChanged();
    });
    // An entry may come from the cache with its answer already in place; answerChanged was emitted
    // before the connection above, if at all, so the answer is shown by hand.
    if (entry->hasData()) {
        show(entry->answer());
    }
    emit searchingChanged();
}

void GlobalSearch::show(const QJsonValue& answer) {
    m_results.fill(parseSearchResults(answer));
}

void GlobalSearch::showAnswer(const QVariant& answer) {
    show(jsonOf(answer));
}

QVariantMap GlobalSearch::opened() const {
    return {{QStringLiteral("kind"), m_openedKind},
            {QStringLiteral("id"), m_openedId},
            {QStringLiteral("path"), openedPath()},
            {QStringLiteral("attempt"), m_openAttempt}};
}

void GlobalSearch::open(const QString& kind, const QString& id) {
    // An empty path means that this kind and id open nothing; the result opened before then stays
    // as it was.
    if (searchOpeningPath(kind, id).isEmpty()) {
        return;
    }
    m_openedKind = kind;
    m_openedId = id;
    // Opening the same result twice yields maps that differ only here, 1 and then 2, so a view
    // comparing values still sees a change.
    ++m_openAttempt;
    emit openedChanged();
}

void GlobalSearch::closeResult() {
    // The attempt counter is not reset, so reopening the same result after closing it still gives
    // a new number.
    m_openedKind.clear();
    m_openedId.clear();
    emit openedChanged();
}

} // namespace veltan::search
