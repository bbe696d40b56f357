/*
 * Numbers each request and answers it with an empty result through a queued call, so the caller
 * holds its ticket before finished() arrives.
 */
#include "NullHighlighter.h"

#include <QMetaObject>

namespace veltan::highlighting {

quint64 NullHighlighter::request(const QString&, const QString& language) {
    const quint64 ticket = ++m_lastTicket;
    QMetaObject::invokeMethod(
        this,
        [this, ticket, language] {
            emit finished(ticket, HighlightResult{language, 0, {}});
        },
        Qt::QueuedConnection);
    return ticket;
}

} // namespace veltan::highlighting
