#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace veltan::highlighting {

// One marked piece of a code block. Offsets count UTF-16 code units, as QString and QTextDocument
// do. kind names the highlight.js scopes around the piece, outermost first and separated by
// spaces: "keyword", "title.function", "string subst", "meta keyword" (a style may colour a
// scope differently inside another, as ".hljs-meta .hljs-keyword" does). Spans never overlap.
struct HighlightSpan {
    int start = 0;
    int length = 0;
    QString kind;
    friend bool operator==(const HighlightSpan&, const HighlightSpan&) = default;
};

// language is the grammar that was used (the detected one when detection ran); empty when no
// grammar applied. relevance is the grammar's score for the text, what detection compares.
struct HighlightResult {
    QString language;
    int relevance = 0;
    QList<HighlightSpan> spans;
};

// Highlights code blocks without making the caller wait: request() returns at once with a ticket
// and finished() arrives later on the thread the highlighter object lives on. An empty or unknown
// language means "detect it". Callers drop answers whose ticket is no longer the newest they asked.
class CodeHighlighter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual quint64 request(const QString& code, const QString& language) = 0;
    // The answer to this ticket is no longer wanted (the block changed again): the highlighter may
    // skip or abandon the work, and then never sends finished() for it.
    virtual void cancel(quint64 ticket) { Q_UNUSED(ticket); }

signals:
    void finished(quint64 ticket, const HighlightResult& result);
};

} // namespace veltan::highlighting

Q_DECLARE_METATYPE(veltan::highlighting::HighlightResult)
