/*
 * Holds one request's last answer and everything derived from it. A changed answer discards the
 * derived values together, so none outlives its source.
 */
#include "QueryEntry.h"

QueryEntry::QueryEntry(QString path, QUrlQuery query, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_query(std::move(query)) {}

void QueryEntry::setAnswer(const QJsonValue& answer) {
    // A refetch that brings equal JSON stops here: the made values stay and no screen is told.
    if (answer == m_answer) {
        return;
    }
    m_answer = answer;
    m_data.reset();
    ++m_answerGeneration;
    m_made.clear();
    emit answerChanged();
}

void QueryEntry::keepMade(const void* maker, quint64 answerGeneration,
                          std::shared_ptr<const void> made) {
    // Work begun at generation 4 that finishes at generation 5 describes an older answer and is
    // not stored.
    if (answerGeneration == m_answerGeneration && !m_answer.isUndefined()) {
        m_made.insert(maker, std::move(made));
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
    // The status is updated even if the flag stays true, and then without a signal.
    m_errorStatus = status;
    if (std::exchange(m_error, error) != error) {
        emit errorChanged();
    }
}
