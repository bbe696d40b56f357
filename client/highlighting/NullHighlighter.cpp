/*
 * Numbers requests from 1 and queues an empty answer carrying the requested language, so the
 * caller has its ticket first.
 */
#include "NullHighlighter.h"

#include <QMetaObject>

quint64 NullHighlighter::request(const QString&, const QString& language) {
    const quint64 ticket = ++lastTicket_;
    QMetaObject::invokeMethod(
        this,
        [this, ticket, language] {
            emit finished(ticket, HighlightResult{language, 0, {}});
        },
        Qt::QueuedConnection);
    return ticket;
}
