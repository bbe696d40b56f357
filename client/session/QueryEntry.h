#pragma once

#include "ApiTypes.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>

namespace veltan::session {

// How an entry keeps its answer: parsed as JSON when it arrives, or as the bytes that came, for
// screens that read a big list straight into their own records (no JSON tree in memory).
enum class AnswerForm { Json, Bytes };

// An answer's bytes as an entry keeps them: as they came, gzipped when the portal sent them so
// (a list of 10,000 employees is 6 MB of JSON, 0.3 MB gzipped). Unpacking happens where they are
// read, on a worker for big ones. A plain value: safe to hand to a worker thread.
struct KeptBytes {
    QByteArray body;
    bool gzipped = false;

    // Far beyond any list a portal gives: a body that unpacks to more reads as no answer.
    static constexpr qsizetype unpackedLimit = qsizetype(256) << 20;
    // Gzipped bodies up to this size are read at once: whatever their trailer claims, they unpack
    // to 10 MiB at the very most (gunzip's rule for bombs), and a list of a hundred people packs
    // into less.
    static constexpr qsizetype smallGzipBytes = 16 * 1024;

    // The answer's bytes; empty when gzipped ones do not unpack.
    QByteArray bytes() const;
    // Whether reading them would hold up the window: more than `offThreadBytes` as they are, or
    // a gzipped body of more than smallGzipBytes.
    bool bigForWindow(qsizetype offThreadBytes) const;
    bool operator==(const KeptBytes&) const = default;
};

// The cached state of one screen data request, shared by every screen that shows it.
class QueryEntry : public QObject {
    Q_OBJECT

public:
    QueryEntry(QString path, QUrlQuery query, AnswerForm form = AnswerForm::Json,
               QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    const QUrlQuery& query() const { return m_query; }
    AnswerForm form() const { return m_form; }

    // The last successful answer; undefined until the first one. An entry kept as bytes parses
    // them at each call (tests, QML's `data`): its screens read its bytes.
    QJsonValue answer() const;
    // The body of the last successful answer of an entry kept as bytes; empty otherwise.
    const KeptBytes& keptBytes() const { return m_bytes; }
    QByteArray bytes() const { return m_bytes.bytes(); }
    // An answer's bytes as the JSON answer they make (null when they hold no JSON).
    static QJsonValue answerOfBytes(const QByteArray& bytes);
    // The same for QML, converted once per answer when first asked: most screens read the
    // answer in C++, and a list of 10,000 records as variants would cost far more than the JSON.
    const QVariant& data() const;
    bool hasData() const { return m_hasAnswer; }
    // A request or one of its retries is under way.
    bool loading() const { return m_loading; }
    // The last request failed even after its retries; the last good answer stays.
    bool error() const { return m_error; }
    // The status of the last failure, 0 when it had no answer.
    int errorStatus() const { return m_errorStatus; }
    // Changes with every new answer, and is never the same in two entries: what was made of an
    // older answer no longer belongs here.
    quint64 answerGeneration() const { return m_answerGeneration; }

    // What a screen made of the current answer (rows, search keys…), kept with it so that every
    // screen showing the request, now or within its retention, shares one copy; `maker` tells
    // the kinds apart. Null until kept; gone with the answer.
    std::shared_ptr<const void> made(const void* maker) const { return m_made.value(maker); }
    void keepMade(const void* maker, quint64 answerGeneration, std::shared_ptr<const void> made);

signals:
    void answerChanged();
    void loadingChanged();
    void errorChanged();

private:
    friend class QueryCache;
    void setAnswer(const QJsonValue& answer);
    void setBytes(const KeptBytes& bytes);
    void dropAnswer();
    void answerReplaced();
    void setLoading(bool loading);
    void setError(bool error, int status);

    QString m_path;
    QUrlQuery m_query;
    AnswerForm m_form;
    bool m_hasAnswer = false;
    QJsonValue m_answer = QJsonValue(QJsonValue::Undefined);
    KeptBytes m_bytes;
    mutable std::optional<QVariant> m_data;
    quint64 m_answerGeneration = 0;
    QHash<const void*, std::shared_ptr<const void>> m_made;
    bool m_loading = false;
    bool m_error = false;
    int m_errorStatus = 0;

    // Bookkeeping of QueryCache.
    int m_viewers = 0;
    int m_attempt = 0;        // 0 for the first try, 1..3 for the retries
    quint64 m_generation = 0; // bumps on every new fetch: stale retries and answers are ignored
    quint64 m_retention = 0;  // bumps on every release: a stale eviction is ignored
    bool m_ended = false;     // its session ended while a screen still showed it
    // The portal's tag of `m_answer`, sent back as If-None-Match; empty when it gave none.
    QByteArray m_etag;
};

} // namespace veltan::session
