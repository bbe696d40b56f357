#pragma once

#include "CodeHighlighter.h"

#include <QHash>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCursor>
#include <functional>

namespace veltan::publications {

// Paints the token colours into the code blocks of an editor's document. The colours are layout
// formats of the text engine, never character formats of the content: they do not enter the undo
// history or the stored HTML, and the publication view (which has no painter) shows plain code.
//
// After every change that touches a code block, its text (all its lines) and language go to the
// highlighter, which answers later from its own thread; an answer for code that has changed since
// it was asked (or that is gone) is dropped, since a newer question is on its way. The answer's
// colours are cut at the code's lines, and only the lines whose colours change are painted again.
class CodeBlockPainter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    // `highlighter` gives the highlighter to ask, made when it is first needed.
    CodeBlockPainter(QTextDocument* document,
                     std::function<veltan::highlighting::CodeHighlighter*()> highlighter);

    // Asks for the spans of every code block (after the document was loaded).
    void requestAll();
    // Asks for the spans of the code blocks in [from, to] of the current document.
    void requestRange(int from, int to);

    // Questions that have not been answered yet.
    int pendingCount() const { return int(m_pending.size()); }

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Pending {
        QTextCursor where; // moves with the edits made meanwhile
        QString code;
    };
    void request(const QTextBlock& firstLine);
    void onFinished(quint64 ticket, const veltan::highlighting::HighlightResult& result);

    std::function<veltan::highlighting::CodeHighlighter*()> m_highlighter;
    QPointer<veltan::highlighting::CodeHighlighter> m_connected;
    QHash<quint64, Pending> m_pending;
};

} // namespace veltan::publications
