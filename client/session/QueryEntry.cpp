#include "QueryEntry.h"

#include "OffThread.h"
#include "PortalJson.h"

#include <QThread>

namespace {

// Generations of answers, unique across entries: a screen that keeps what it took from one entry
// can never take another entry's answer for the same.
quint64 nextGeneration() {
    static quint64 last = 0;
    return ++last;
}

} // namespace

QueryEntry::QueryEntry(QString path, QUrlQuery query, AnswerForm form, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_query(std::move(query)), m_form(form) {}

QJsonValue QueryEntry::answer() const {
    if (m_form == AnswerForm::Json || !m_hasAnswer) {
        return m_answer;
    }
    return answerOfBytes(m_bytes.bytes());
}

QJsonValue QueryEntry::answerOfBytes(const QByteArray& bytes) {
    // Like an answer kept as JSON: a body that is none reads as null.
    const QJsonValue parsed = jsonOfBody(bytes);
    return parsed.isUndefined() ? QJsonValue(QJsonValue::Null) : parsed;
}

void QueryEntry::setAnswer(const QJsonValue& answer) {
    if (m_hasAnswer && answer == m_answer) {
        return;
    }
    m_answer = answer;
    m_hasAnswer = true;
    answerReplaced();
}

void QueryEntry::setBytes(const QByteArray& bytes) {
    // Packed bytes are told apart by their size and hash; raw ones are compared whole. Either way
    // an answer of another size costs nothing here.
    if (m_hasAnswer && bytes.size() == m_bytesSize &&
        (m_bytes.packed.isEmpty() ? bytes == m_bytes.raw : qHash(bytes) == m_bytesHash)) {
        return;
    }
    m_bytes = {bytes, {}};
    m_bytesSize = bytes.size();
    m_hasAnswer = true;
    answerReplaced();
}

void QueryEntry::dropAnswer() {
    if (!m_hasAnswer) {
        return;
    }
    m_answer = QJsonValue(QJsonValue::Undefined);
    m_bytes = {};
    m_bytesSize = 0;
    m_hasAnswer = false;
    answerReplaced();
}

void QueryEntry::answerReplaced() {
    m_data.reset();
    m_answerGeneration = nextGeneration();
    m_made.clear();
    emit answerChanged();
}

void QueryEntry::packBytes() {
    if (m_bytes.raw.size() <= offThreadBytes) {
        return; // small: not worth the work
    }
    struct Packed {
        QByteArray bytes;
        size_t hash;
    };
    runOffThread(
        this,
        [raw = m_bytes.raw] {
            // Nothing waits for it: it takes the processor only when nothing else wants it.
            const QThread::Priority priority = QThread::currentThread()->priority();
            QThread::currentThread()->setPriority(QThread::IdlePriority);
            Packed packed{qCompress(raw, 1), qHash(raw)};
            QThread::currentThread()->setPriority(priority);
            return packed;
        },
        [this, generation = m_answerGeneration](const Packed& packed) {
            if (generation == m_answerGeneration && !packed.bytes.isEmpty()) {
                m_bytes = {{}, packed.bytes};
                m_bytesHash = packed.hash;
            }
        });
}

void QueryEntry::keepMade(const void* maker, quint64 answerGeneration,
                          std::shared_ptr<const void> made) {
    if (answerGeneration != m_answerGeneration || !m_hasAnswer) {
        return;
    }
    const bool first = m_made.isEmpty();
    m_made.insert(maker, std::move(made));
    // What the screens need is read: the bytes wait compressed for anything else to be made.
    if (first && !m_bytes.raw.isEmpty()) {
        packBytes();
    }
}

const QVariant& QueryEntry::data() const {
    if (!m_data) {
        m_data = m_answer.toVariant();
    }
    return *m_data;
}

void QueryEntry::setLoading(bool loading) {
    if (std::exchange(m_loading, loading) != loading) {
        emit loadingChanged();
    }
}

void QueryEntry::setError(bool error, int status) {
    m_errorStatus = status;
    if (std::exchange(m_error, error) != error) {
        emit errorChanged();
    }
}
