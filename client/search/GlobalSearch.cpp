#include "GlobalSearch.h"

#include "QueryCache.h"
#include "ScreenQuery.h"

#include <QJSValue>
#include <array>

namespace {

const QString searchPath = QStringLiteral("/search");

struct TypeOption {
    const char* code;
    const char* label;
};

constexpr std::array<TypeOption, 4> typeTable = {{{"all", "Все типы"},
                                                  {"employee", "Сотрудники"},
                                                  {"news", "Новости"},
                                                  {"knowledge", "Статьи"}}};

} // namespace

GlobalSearch::GlobalSearch(QObject* parent)
    : GlobalSearch(QmlInstance<QueryCache>::get(), parent) {}

GlobalSearch::GlobalSearch(QueryCache* queries, QObject* parent)
    : QObject(parent), m_queries(queries) {}

GlobalSearch::~GlobalSearch() = default;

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

QVariantList GlobalSearch::typeOptions() const {
    QVariantList options;
    for (const TypeOption& option : typeTable) {
        options.append(QVariantMap{{QStringLiteral("code"), QString::fromLatin1(option.code)},
                                   {QStringLiteral("label"), QString::fromUtf8(option.label)}});
    }
    return options;
}

bool GlobalSearch::canSearch() const {
    return !m_queryText.trimmed().isEmpty();
}

bool GlobalSearch::searching() const {
    return m_query && m_query->loading();
}

QUrlQuery GlobalSearch::pairQuery() const {
    // In key order, as ScreenQuery sends it, so the cache knows the pair either way.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), m_queryText);
    query.addQueryItem(QStringLiteral("type"), m_type);
    return query;
}

void GlobalSearch::pairEdited() {
    // The request of the pair left behind stops being shown; its answer stays in the cache.
    delete std::exchange(m_query, nullptr);
    emit pairChanged();
    emit searchingChanged();
    show(m_queries ? m_queries->kept(searchPath, pairQuery()) : QJsonValue());
}

void GlobalSearch::search() {
    if (!canSearch() || !m_queries) {
        return;
    }
    if (m_query) {
        m_query->refetch();
        return;
    }
    m_query = new ScreenQuery(m_queries, this);
    connect(m_query, &ScreenQuery::dataChanged, this, [this] { show(m_query->answer()); });
    connect(m_query, &ScreenQuery::loadingChanged, this, &GlobalSearch::searchingChanged);
    m_query->setQuery({{QStringLiteral("q"), m_queryText}, {QStringLiteral("type"), m_type}});
    m_query->setPath(searchPath);
    emit searchingChanged();
}

void GlobalSearch::show(const QJsonValue& answer) {
    m_results.fill(parseSearchResults(answer));
}

void GlobalSearch::showAnswer(const QVariant& answer) {
    const QVariant plain = answer.metaType() == QMetaType::fromType<QJSValue>()
                               ? answer.value<QJSValue>().toVariant()
                               : answer;
    show(QJsonValue::fromVariant(plain));
}

void GlobalSearch::open(const QString& kind, const QString& id) {
    if (searchOpeningPath(kind, id).isEmpty()) {
        return;
    }
    m_openedKind = kind;
    m_openedId = id;
    emit openedChanged();
}

void GlobalSearch::closeResult() {
    m_openedKind.clear();
    m_openedId.clear();
    emit openedChanged();
}
