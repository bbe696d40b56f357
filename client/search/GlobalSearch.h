#pragma once

#include "ChoiceModel.h"
#include "SearchResultsModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class QueryCache;
class QueryEntry;
} // namespace veltan::session
namespace veltan::ui {
class Notifications;
}

namespace veltan::search {

// The search screen's state: the query text as typed, the type filter, and the results of the
// pair (query text, type) now in the field and the selector. GET /search is sent only by
// search(); changing the pair shows the answer that pair got in the last 5 minutes (from the
// screen-data cache, without a request) or the start state. A search that failed after its
// retries says so (failureText), which is not the same as finding nothing. Opening a result
// remembers its kind and id, changed together in `opened`; the view of that kind fetches it.
//
//   GlobalSearch { id: search }
//   … search.queryText, search.canSearch, search.search(), search.results, search.open(kind, id) …
class GlobalSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString queryText READ queryText WRITE setQueryText NOTIFY pairChanged)
    // "all", "employee", "news" or "knowledge".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY pairChanged)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY pairChanged)
    Q_PROPERTY(veltan::ui::ChoiceModel* typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY pairChanged)
    // GET /search of the current pair is under way.
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // "" unless the search of the current pair failed: "Не удалось выполнить поиск" and why.
    Q_PROPERTY(QString failureText READ failureText NOTIFY searchingChanged)
    Q_PROPERTY(SearchResultsModel* results READ results CONSTANT)
    Q_PROPERTY(QString openedKind READ openedKind NOTIFY openedChanged)
    Q_PROPERTY(QString openedId READ openedId NOTIFY openedChanged)
    // The request that fetches the opened result ("" when none is opened).
    Q_PROPERTY(QString openedPath READ openedPath NOTIFY openedChanged)
    // {kind, id, path, attempt} in one value, so a view never sees the kind of one result with
    // the id of another; `attempt` grows when the same result is opened again.
    Q_PROPERTY(QVariantMap opened READ opened NOTIFY openedChanged)

public:
    static inline const QString failedText = QStringLiteral("Не удалось выполнить поиск");
    static inline const QString tooLongText =
        QStringLiteral("Поисковый запрос длиннее 200 символов: сократите его");
    // The portal's bound on the query, in characters after trimming.
    static constexpr int maxQueryChars = 200;

    // In QML the frame's cache and notifications are used.
    explicit GlobalSearch(QObject* parent = nullptr);
    explicit GlobalSearch(veltan::session::QueryCache* queries,
                          veltan::ui::Notifications* notifications = nullptr,
                          QObject* parent = nullptr);
    ~GlobalSearch() override;

    QString queryText() const { return m_queryText; }
    void setQueryText(const QString& text);
    QString type() const { return m_type; }
    void setType(const QString& type);
    QString typeLabel() const;
    veltan::ui::ChoiceModel* typeOptions() { return &m_typeOptions; }
    bool canSearch() const;
    bool searching() const;
    QString failureText() const;
    SearchResultsModel* results() { return &m_results; }
    QString openedKind() const { return m_openedKind; }
    QString openedId() const { return m_openedId; }
    QString openedPath() const { return searchOpeningPath(m_openedKind, m_openedId); }
    QVariantMap opened() const;

    // Sends GET /search for the current pair; nothing while the query text is blank, and an
    // error notification instead of a request while it is longer than the portal takes.
    Q_INVOKABLE void search();
    // Remembers the result to open (replacing any other); results that open nothing are ignored.
    // The result already remembered is fetched again (its first try may have failed).
    Q_INVOKABLE void open(const QString& kind, const QString& id);
    // Forgets the opened result: back to the results.
    Q_INVOKABLE void closeResult();
    // Lists an answer that came another way (a sample), until the pair changes.
    Q_INVOKABLE void showAnswer(const QVariant& answer);

signals:
    void pairChanged();
    void searchingChanged();
    void openedChanged();

private:
    QUrlQuery pairQuery() const;
    void pairEdited();
    void dropQuery();
    void show(const QJsonValue& answer);

    QPointer<veltan::session::QueryCache> m_queries;
    QPointer<veltan::ui::Notifications> m_notifications;
    // The request of the current pair, once it was searched (this screen counts as showing it);
    // null in the start state.
    QPointer<veltan::session::QueryEntry> m_query;
    QString m_queryText;
    QString m_type = QStringLiteral("all");
    veltan::ui::ChoiceModel m_typeOptions{this};
    SearchResultsModel m_results{this};
    QString m_openedKind;
    QString m_openedId;
    int m_openAttempt = 0;
};

} // namespace veltan::search
