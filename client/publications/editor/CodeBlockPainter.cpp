#include "CodeBlockPainter.h"

#include "ContentModel.h"
#include "SyntaxColours.h"

#include <QTextBlock>
#include <QTextDocument>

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

// The code as the highlighter reads it: a code block's line breaks are U+2028 in the document and
// "\n" in the code, one code unit each, so offsets match.
QString codeOf(const QTextBlock& block) {
    QString code = block.text();
    code.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return code;
}

} // namespace

CodeBlockPainter::CodeBlockPainter(QTextDocument* document,
                                   std::function<CodeHighlighter*()> highlighter)
    : QSyntaxHighlighter(document), m_highlighter(std::move(highlighter)) {}

void CodeBlockPainter::requestAll() {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (isCodeBlock(block)) {
            request(block);
        }
    }
}

void CodeBlockPainter::requestRange(int from, int to) {
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (isCodeBlock(block)) {
            request(block);
        }
        if (block == last) {
            break;
        }
    }
}

void CodeBlockPainter::request(const QTextBlock& block) {
    CodeHighlighter* highlighter = m_highlighter();
    if (!highlighter) {
        return;
    }
    if (m_connected != highlighter) {
        connect(highlighter, &CodeHighlighter::finished, this, &CodeBlockPainter::onFinished);
        m_connected = highlighter;
    }
    const QString code = codeOf(block);
    // An older question about the same block is about text that no longer exists.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->where.block() == block) {
            highlighter->cancel(it.key());
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    const quint64 ticket = highlighter->request(code, codeLanguage(block.blockFormat()));
    m_pending.insert(ticket, Pending{QTextCursor(block), code});
}

void CodeBlockPainter::onFinished(quint64 ticket, const HighlightResult& result) {
    const auto found = m_pending.find(ticket);
    if (found == m_pending.end()) {
        return;
    }
    const Pending pending = found.value();
    m_pending.erase(found);
    const QTextBlock block = pending.where.block();
    if (!block.isValid() || !isCodeBlock(block) || codeOf(block) != pending.code) {
        return;
    }
    QTextBlock target = block;
    target.setUserData(new PaintedSpans(result.spans));
    rehighlightBlock(target);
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
