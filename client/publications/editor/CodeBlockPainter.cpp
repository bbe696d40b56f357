#include "CodeBlockPainter.h"

#include "ContentModel.h"
#include "SyntaxColours.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace veltan::publications {

using veltan::highlighting::CodeHighlighter;
using veltan::highlighting::HighlightResult;
using veltan::highlighting::HighlightSpan;

using namespace veltan::publications;

namespace {

// What the block was last painted with, kept on the block itself so it goes when the block goes.
class PaintedSpans : public QTextBlockUserData {
public:
    explicit PaintedSpans(QList<HighlightSpan> spans) : spans(std::move(spans)) {}
    QList<HighlightSpan> spans;
};

bool isCodeBlock(const QTextBlock& block) {
    return blockKind(block.blockFormat()) == BlockKind::CodeBlock;
}

// The spans of the code cut at its lines, each relative to its line. The code's spans come in
// the order of their starts (nested spans after the spans around them), and so do a line's.
QList<QList<HighlightSpan>> spansPerLine(const QList<HighlightSpan>& spans,
                                         const QList<int>& lineStarts, int codeLength) {
    QList<QList<HighlightSpan>> lines(lineStarts.size());
    for (const HighlightSpan& span : spans) {
        const int end = std::min(span.start + span.length, codeLength);
        if (span.start < 0 || span.length <= 0 || span.start >= end) {
            continue;
        }
        auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), span.start) - 1;
        for (; line != lineStarts.end() && *line < end; ++line) {
            const qsizetype index = line - lineStarts.begin();
            const int lineEnd =
                index + 1 < lineStarts.size() ? lineStarts[index + 1] - 1 : codeLength;
            const int from = std::max(span.start, *line);
            const int to = std::min(end, lineEnd);
            if (from < to) {
                lines[index].append({from - *line, to - from, span.kind});
            }
        }
    }
    return lines;
}

} // namespace

CodeBlockPainter::CodeBlockPainter(QTextDocument* document,
                                   std::function<CodeHighlighter*()> highlighter)
    : QSyntaxHighlighter(document), m_highlighter(std::move(highlighter)) {}

void CodeBlockPainter::requestAll() {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (isCodeBlock(block)) {
            request(block);
            block = lastCodeLine(block);
        }
    }
}

void CodeBlockPainter::requestRange(int from, int to) {
    // One block further: the lines after a change may have become a code block of their own.
    QTextBlock end = document()->findBlock(std::max(from, to));
    if (!end.isValid()) {
        end = document()->lastBlock();
    }
    const int last = end.next().isValid() ? end.next().position() : end.position();
    for (QTextBlock block = document()->findBlock(from);
         block.isValid() && block.position() <= last; block = block.next()) {
        if (isCodeBlock(block)) {
            request(firstCodeLine(block));
            block = lastCodeLine(block);
        }
    }
}

void CodeBlockPainter::request(const QTextBlock& firstLine) {
    CodeHighlighter* highlighter = m_highlighter();
    if (!highlighter) {
        return;
    }
    if (m_connected != highlighter) {
        connect(highlighter, &CodeHighlighter::finished, this, &CodeBlockPainter::onFinished);
        m_connected = highlighter;
    }
    const QString code = codeText(firstLine);
    // An older question about the same code is about text that no longer exists.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->where.block() == firstLine) {
            highlighter->cancel(it.key());
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    const quint64 ticket = highlighter->request(code, codeLanguage(firstLine.blockFormat()));
    m_pending.insert(ticket, Pending{QTextCursor(firstLine), code});
}

void CodeBlockPainter::onFinished(quint64 ticket, const HighlightResult& result) {
    const auto found = m_pending.find(ticket);
    if (found == m_pending.end()) {
        return;
    }
    const Pending pending = found.value();
    m_pending.erase(found);
    const QTextBlock firstLine = pending.where.block();
    if (!firstLine.isValid() || !isCodeBlock(firstLine) || continuesCode(firstLine) ||
        codeText(firstLine) != pending.code) {
        return;
    }
    QList<QTextBlock> lines;
    QList<int> lineStarts;
    int offset = 0;
    for (QTextBlock line = firstLine; line == firstLine || continuesCode(line);
         line = line.next()) {
        lines.append(line);
        lineStarts.append(offset);
        offset += line.length(); // the line and its break
    }
    const auto spans = spansPerLine(result.spans, lineStarts, int(pending.code.size()));
    // Only the lines whose colours change are painted again, so a key typed into long code
    // lays out the line it changed, not the whole code. One edit block: the document tells its
    // views once, however many lines change.
    QTextCursor batch(document());
    batch.beginEditBlock();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QTextBlock line = lines[i];
        const auto* painted = static_cast<PaintedSpans*>(line.userData());
        if (painted ? painted->spans == spans[i] : spans[i].isEmpty()) {
            continue;
        }
        line.setUserData(new PaintedSpans(spans[i]));
        rehighlightBlock(line);
    }
    batch.endEditBlock();
}

void CodeBlockPainter::highlightBlock(const QString& text) {
    const QTextBlock block = currentBlock();
    if (!isCodeBlock(block)) {
        return;
    }
    const auto* painted = static_cast<PaintedSpans*>(block.userData());
    if (!painted) {
        return;
    }
    const int length = int(text.size());
    for (const HighlightSpan& span : painted->spans) {
        const TokenLook look = tokenLook(span.kind);
        if (look.isPlain() || span.start < 0 || span.start >= length || span.length <= 0) {
            continue;
        }
        QTextCharFormat format;
        if (look.colour.isValid()) {
            format.setForeground(look.colour);
        }
        if (look.italic) {
            format.setFontItalic(true);
        }
        if (look.bold) {
            format.setFontWeight(QFont::Bold);
        }
        // Nested spans come after the spans around them, so the inner look wins.
        setFormat(span.start, std::min(span.length, length - span.start), format);
    }
}

} // namespace veltan::publications
