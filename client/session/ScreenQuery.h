#pragma once

#include "OffThread.h"
#include "QueryEntry.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrlQuery>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QueryCache;
class QueryEntry;

// One screen's view of a screen data request. While it exists, is active and has a path, the
// screen counts as showing the request: the cached answer (if any) is there at once in `data`,
// and a fresh request is sent each time it starts showing (creation, path change, active again).
//
// QML:
//     ScreenQuery { id: summary; path: "/main" }
//     … summary.data, summary.loading, summary.error …
// C++ (e.g. inside a model):
//     ScreenQuery summary(queryCache);   // complete at once outside QML
//     summary.setPath(QStringLiteral("/main"));
//     connect(&summary, &ScreenQuery::dataChanged, …);  summary.answer() → QJsonValue
class ScreenQuery : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    // Query parameters, sent in key order.
    Q_PROPERTY(QVariantMap query READ query WRITE setQuery NOTIFY queryChanged)
    // False: not showing (no request, the retention time of the answer runs).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The last answer as JS values (objects, arrays, …); undefined until there is one.
    Q_PROPERTY(QVariant data READ data NOTIFY dataChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The last request failed after its retries (an older answer may still be in `data`).
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)

public:
    // In QML the frame's cache is used.
    explicit ScreenQuery(QObject* parent = nullptr);
    explicit ScreenQuery(QueryCache* cache, QObject* parent = nullptr);
    ~ScreenQuery() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QVariantMap query() const { return m_query; }
    void setQuery(const QVariantMap& query);
    bool active() const { return m_active; }
    void setActive(bool active);

    QVariant data() const;
    QJsonValue answer() const;
    bool hasData() const;
    bool loading() const;
    bool error() const;

    // Sends the request again now, when showing.
    Q_INVOKABLE void refetch();

    // What `make` (a plain function of the answer, safe on any thread) gives for the current
    // answer, made once per answer and shared by every screen that shows this request: handed to
    // `done` at once when it was made before, else made — on a worker thread when `offThread` —
    // and handed over later, unless `context` is gone by then. Nothing without an answer.
    template <typename T>
    void madeOf(std::shared_ptr<const T> (*make)(const QJsonValue&), bool offThread,
                QObject* context, std::function<void(std::shared_ptr<const T>)> done);

    void classBegin() override;
    void componentComplete() override;

signals:
    void pathChanged();
    void queryChanged();
    void activeChanged();
    void dataChanged();
    void loadingChanged();
    void errorChanged();

private:
    void reattach();
    void detach();

    QPointer<QueryCache> m_cache;
    QPointer<QueryEntry> m_entry;
    QString m_path;
    QVariantMap m_query;
    bool m_active = true;
    bool m_complete = true;
};

template <typename T>
void ScreenQuery::madeOf(std::shared_ptr<const T> (*make)(const QJsonValue&), bool offThread,
                         QObject* context, std::function<void(std::shared_ptr<const T>)> done) {
    QueryEntry* entry = m_entry;
    if (!entry || !entry->hasData()) {
        return;
    }
    const void* maker = reinterpret_cast<const void*>(make);
    if (const std::shared_ptr<const void> kept = entry->made(maker)) {
        done(std::static_pointer_cast<const T>(kept));
        return;
    }
    runOffThreadIf(
        offThread, context, [make, answer = entry->answer()] { return make(answer); },
        [entry = QPointer<QueryEntry>(entry), maker, generation = entry->answerGeneration(),
         done = std::move(done)](std::shared_ptr<const T> made) {
            if (entry) {
                entry->keepMade(maker, generation, made);
            }
            done(std::move(made));
        });
}
