#pragma once

#include "OffThread.h"
#include "QueryEntry.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrlQuery>
#include <QVariant>
#include <functional>
#include <memory>

namespace veltan::session {

class QueryCache;

class QueryEntry;

// One screen's view of a screen data request. While it exists, is active and has a path, the
// screen counts as showing the request: the cached answer (if any) is there at once in `data`,
// and a fresh request is sent each time it starts showing (creation, path change, active again).
// The screen's controller owns it and makes its path; QML gives the controller only its inputs
// (see QueryOwner).
//
//     ScreenQuery summary(queryCache);   // complete at once; QueryOwner holds it for QML
//     summary.setPath(QStringLiteral("/main"));
//     connect(&summary, &ScreenQuery::dataChanged, …);  summary.answer() → QJsonValue
class ScreenQuery : public QObject, public QQmlParserStatus {
    Q_OBJECT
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
    explicit ScreenQuery(QueryCache* cache, QObject* parent = nullptr);
    ~ScreenQuery() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QVariantMap query() const { return m_query; }
    void setQuery(const QVariantMap& query);
    bool active() const { return m_active; }
    void setActive(bool active);
    // Json (the default) or Bytes, for screens that read a big list straight from the answer's
    // bytes (`madeOf` with a reader of bytes) and keep no JSON tree of it.
    AnswerForm answerForm() const { return m_form; }
    void setAnswerForm(AnswerForm form);

    QVariant data() const;
    QJsonValue answer() const;
    // The answer's body when kept as bytes (unpacked), else empty.
    QByteArray bytes() const;
    // The same as kept: for reading it where it does not hold up the window.
    KeptBytes keptBytes() const;
    // Changes with every answer (see QueryEntry); 0 without one.
    quint64 answerGeneration() const;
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
    // The same from the answer's bytes, for a query kept as bytes: read on a worker thread when
    // reading them would hold up the window (KeptBytes::bigForWindow). Each form has its own
    // kind of maker: given the other kind, nothing is made.
    template <typename T>
    void madeOf(std::shared_ptr<const T> (*read)(const QByteArray&), qsizetype offThreadBytes,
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
    // What `work` gives, made once per answer of the entry under the key `maker` (see madeOf).
    template <typename T, typename Work>
    void madeBy(const void* maker, bool offThread, QObject* context, Work work,
                std::function<void(std::shared_ptr<const T>)> done);

    QPointer<QueryCache> m_cache;
    QPointer<QueryEntry> m_entry;
    QString m_path;
    QVariantMap m_query;
    AnswerForm m_form = AnswerForm::Json;
    bool m_active = true;
    bool m_complete = true;
};

template <typename T>
void ScreenQuery::madeOf(std::shared_ptr<const T> (*make)(const QJsonValue&), bool offThread,
                         QObject* context, std::function<void(std::shared_ptr<const T>)> done) {
    if (!m_entry || !m_entry->hasData()) {
        return;
    }
    if (m_entry->form() != AnswerForm::Json) {
        return; // read by a reader of bytes
    }
    madeBy<T>(
        reinterpret_cast<const void*>(make), offThread, context,
        [make, answer = m_entry->answer()] { return make(answer); }, std::move(done));
}

template <typename T>
void ScreenQuery::madeOf(std::shared_ptr<const T> (*read)(const QByteArray&),
                         qsizetype offThreadBytes, QObject* context,
                         std::function<void(std::shared_ptr<const T>)> done) {
    if (!m_entry || !m_entry->hasData() || m_entry->form() != AnswerForm::Bytes) {
        return;
    }
    const KeptBytes& kept = m_entry->keptBytes();
    madeBy<T>(
        reinterpret_cast<const void*>(read), kept.bigForWindow(offThreadBytes), context,
        [read, kept] { return read(kept.bytes()); }, std::move(done));
}

template <typename T, typename Work>
void ScreenQuery::madeBy(const void* maker, bool offThread, QObject* context, Work work,
                         std::function<void(std::shared_ptr<const T>)> done) {
    QueryEntry* entry = m_entry;
    if (const std::shared_ptr<const void> kept = entry->made(maker)) {
        done(std::static_pointer_cast<const T>(kept));
        return;
    }
    veltan::shell::runOffThreadIf(offThread, context, std::move(work),
                                  [entry = QPointer<QueryEntry>(entry), maker,
                                   generation = entry->answerGeneration(),
                                   done = std::move(done)](std::shared_ptr<const T> made) {
                                      if (entry) {
                                          entry->keepMade(maker, generation, made);
                                      }
                                      done(std::move(made));
                                  });
}

} // namespace veltan::session
