/*
 * Holds the last answer to one request, as JSON or as the bytes received, with its loading and
 * error state. Replacing or dropping the answer gives it a new generation and discards what was
 * derived from the old one; an equal answer leaves all of that in place.
 */
#include "QueryEntry.h"

#include "GzipBytes.h"
#include "PortalJson.h"

namespace veltan::session {

namespace {

// Generations of answers, unique across entries: a screen that keeps what it took from one entry
// can never take another entry's answer for the same.
quint64 nextGeneration() {
    // The first number handed out is 1, so 0 never names an answer.
    static quint64 last = 0;
    return ++last;
}

} // namespace

QueryEntry::QueryEntry(QString path, QUrlQuery query, AnswerForm form, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_query(std::move(query)), m_form(form) {}

QByteArray KeptBytes::bytes() const {
    // When gunzip yields nothing the result is empty, which answerOfBytes then reads as null.
    return gzipped ? gunzip(body, unpackedLimit).value_or(QByteArray()) : body;
}

bool KeptBytes::bigForWindow(qsizetype offThreadBytes) const {
    // A packed size says little about the unpacked one, so gzipped bodies have their own threshold
    // and ignore offThreadBytes.
    return gzipped ? body.size() > smallGzipBytes : body.size() > offThreadBytes;
}

QJsonValue QueryEntry::answer() const {
    if (m_form == AnswerForm::Json || !m_hasAnswer) {
        return m_answer;
    }
    // Unpacked and parsed anew on every call; data() keeps its converted result instead.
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

void QueryEntry::setBytes(const KeptBytes& bytes) {
    if (m_hasAnswer && bytes == m_bytes) {
        return;
    }
    m_bytes = bytes;
    m_hasAnswer = true;
    answerReplaced();
}

void QueryEntry::dropAnswer() {
    if (!m_hasAnswer) {
        return;
    }
    m_answer = QJsonValue(QJsonValue::Undefined);
    m_bytes = {};
    m_hasAnswer = false;
    answerReplaced();
}

void QueryEntry::answerReplaced() {
    // Everything derived is reset before the signal, so a slot that calls data() already gets the
    // new answer.
    m_data.reset();
    m_answerGeneration = nextGeneration();
    m_made.clear();
    emit answerChanged();
}

void QueryEntry::keepMade(const void* maker, quint64 answerGeneration,
                          std::shared_ptr<const void> made) {
    // Work begun on generation 5 that finishes when 6 is current is discarded.
    if (answerGeneration == m_answerGeneration && m_hasAnswer) {
        m_made.insert(maker, std::move(made));
    }
}

const QVariant& QueryEntry::data() const {
    if (!m_data) {
        m_data = answer().toVariant();
    }
    return *m_data;
}

void QueryEntry::setLoading(bool loading) {
    if (std::exchange(m_loading, loading) != loading) {
        emit loadingChanged();
    }
}

void QueryEntry::setError(bool error, int status) {
    // A status going from 500 to 503 while the error stays set is stored without a signal.
    m_errorStatus = status;
    if (std::exchange(m_error, error) != error) {
        emit errorChanged();
    }
}

} // namespace veltan::session
