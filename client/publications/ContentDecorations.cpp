/*
 * Draws quote bars, code boxes, rules and list markers around the text. `update` walks the whole
 * document and stores the marker texts by block number; `paint` looks those up and takes
 * everything else from the block formats and the current layout. After blocks are added or
 * removed, or their containers change, `update` therefore has to run before `paint`, or markers
 * appear at the wrong blocks. `paint` begins just above the clip and stops at the first block
 * below it.
 */
#include "ContentDecorations.h"

#include "ContentLook.h"
#include "ContentModel.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <utility>

namespace veltan::publications {
namespace {

struct Lines {
    qreal top = 0;
    qreal bottom = 0;
    qreal firstBaseline = 0;
    // Stays false for a block without laid-out lines; the other members are then zero and no
    // position to draw at.
    bool valid = false;
};

// The rectangle of a block's lines, without its margins.
Lines linesOf(const QTextBlock& block) {
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) {
        return {};
    }
    const QPointF origin = layout->position();
    const QTextLine first = layout->lineAt(0);
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    return {origin.y() + first.y(), origin.y() + last.y() + last.height(),
            origin.y() + first.y() + first.ascent(), true};
}

// Sums the indent of the first `levels` containers. A list item adds nothing because its list has
// already moved the text: quote, list, item with levels 3 gives quoteBar + quotePadding +
// listIndent. A container's own index gives its left edge, the path's size the left edge of the
// text.
qreal indentOf(const ContainerPath& path, qsizetype levels) {
    qreal indent = 0;
    for (qsizetype i = 0; i < levels && i < path.size(); ++i) {
        if (path[i].kind == ContainerKind::Quote) {
            indent += look::quoteBar + look::quotePadding;
        } else if (path[i].kind != ContainerKind::ListItem) {
            indent += look::listIndent;
        }
    }
    return indent;
}

// The padding of a code box above and below a line of it; none for other blocks.
qreal codePaddingAbove(const QTextBlock& block) {
    return blockKind(block.blockFormat()) == BlockKind::CodeBlock && !continuesCode(block)
               ? look::codePadding
               : 0;
}

// The document's last block also ends its code box: its next block is invalid, and continuesCode
// answers false for that.
qreal codePaddingBelow(const QTextBlock& block) {
    return blockKind(block.blockFormat()) == BlockKind::CodeBlock && !continuesCode(block.next())
               ? look::codePadding
               : 0;
}

bool shares(const ContainerPath& path, qsizetype level, const ContainerPath& other) {
    return level < path.size() && level < other.size() && path[level] == other[level];
}

} // namespace

void ContentDecorations::update(const QTextDocument& document) {
    m_markers.clear();
    QHash<int, int> nextNumber; // ordered list id → number of its next item
    ContainerPath previous;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ContainerPath path = containersOf(block.blockFormat());
        // Starts at 1 because an item takes its marker from the list one level above it.
        for (qsizetype i = 1; i < path.size(); ++i) {
            if (path[i].kind != ContainerKind::ListItem || shares(path, i, previous)) {
                continue;
            }
            // The block opens an item; only the innermost item shows its marker on this line.
            const ContentContainer& list = path[i - 1];
            QString marker;
            if (list.kind == ContainerKind::OrderedList) {
                // The start value counts only for the list's first item. With start 3 the items
                // get 3, 4 and 5, even when a nested list comes between them, since the count is
                // kept per list id.
                const int number = nextNumber.value(list.id, list.start);
                nextNumber[list.id] = number + 1;
                marker = QString::number(number) + u'.';
            } else {
                marker = QStringLiteral("•");
            }
            // Levels run from the outside in, so when a block opens several items the innermost
            // marker overwrites the others, whose numbers are still used up.
            m_markers[block.blockNumber()] = marker;
        }
        previous = path;
    }
}

void ContentDecorations::paint(QPainter& painter, const QTextDocument& document, const QRectF& clip,
                               const Colors& colors) const {
    // Without a set text width textWidth() is negative, and the laid-out size gives the right edge
    // instead.
    const qreal right = document.textWidth() > 0 ? document.textWidth() : document.size().width();
    const qreal margin = document.documentMargin();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const int start = layout->hitTest(QPointF(margin, clip.top()), Qt::FuzzyHit);
    QTextBlock block = document.findBlock(std::max(0, start));
    if (!block.isValid()) {
        block = document.begin();
    }
    // Quote bars run through the margins between the blocks of one quote: start one block early.
    if (block.previous().isValid()) {
        block = block.previous();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    bool nothingPaintedYet = true;
    for (; block.isValid(); block = block.next()) {
        const Lines lines = linesOf(block);
        if (!lines.valid) {
            continue;
        }
        // True for the first block with lines, even one above the clip. If that block is in the
        // middle of a code block, the first line is never visited, so this block has to draw the
        // box.
        const bool firstPainted = std::exchange(nothingPaintedYet, false);
        const QRectF bounds = layout->blockBoundingRect(block);
        if (bounds.top() > clip.bottom()) {
            break;
        }
        const QTextBlockFormat format = block.blockFormat();
        const ContainerPath path = containersOf(format);
        const ContainerPath next =
            block.next().isValid() ? containersOf(block.next().blockFormat()) : ContainerPath();
        // Quote bars: from this block's top to the next block of the same quote.
        for (qsizetype i = 0; i < path.size(); ++i) {
            if (path[i].kind != ContainerKind::Quote) {
                continue;
            }
            const qreal x = margin + indentOf(path, i);
            const qreal top = lines.top - codePaddingAbove(block);
            qreal bottom = lines.bottom + codePaddingBelow(block);
            if (shares(next, i, path)) {
                // Down to where the next block of the quote starts, so the bar has no gaps.
                const Lines following = linesOf(block.next());
                if (following.valid) {
                    bottom = following.top - codePaddingAbove(block.next());
                }
            }
            painter.fillRect(QRectF(x, top, look::quoteBar, bottom - top), colors.surface);
        }
        const qreal left = margin + indentOf(path, path.size());
        switch (blockKind(format)) {
        case BlockKind::CodeBlock: {
            // One box per code block, drawn at its first line or at the first line painted.
            if (continuesCode(block) && !firstPainted) {
                break;
            }
            // The box spans the whole code block even when the clip shows only a part, so the
            // rounded corners stay at its real ends.
            const Lines top = linesOf(firstCodeLine(block));
            const Lines bottom = linesOf(lastCodeLine(block));
            const qreal boxTop = (top.valid ? top.top : lines.top) - look::codePadding;
            const qreal boxBottom =
                (bottom.valid ? bottom.bottom : lines.bottom) + look::codePadding;
            // The margin is kept free on the right too: right 600, margin 4 and left 28 give a
            // width of 568, ending at 596.
            const QRectF box(left, boxTop, right - margin - left, boxBottom - boxTop);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.surface);
            painter.drawRoundedRect(box, look::codeRadius, look::codeRadius);
            break;
        }
        case BlockKind::Rule:
            // On whole pixels, so the hair line stays sharp instead of two faint rows.
            painter.fillRect(QRectF(left,
                                    std::round((lines.top + lines.bottom - look::ruleHeight) / 2),
                                    right - margin - left, look::ruleHeight),
                             colors.text);
            break;
        default:
            break;
        }
        const QString marker = markerOf(block.blockNumber());
        if (!marker.isEmpty()) {
            QFont font = document.defaultFont();
            painter.setFont(font);
            painter.setPen(colors.text);
            const QFontMetricsF metrics(font);
            const qreal gap = metrics.horizontalAdvance(u' ');
            const qreal textStart = margin + indentOf(path, path.size());
            const qreal width = metrics.horizontalAdvance(marker);
            // The marker ends one space before the text: with the text at 40, a space of 4 and a
            // marker 12 wide it starts at 24, so longer numbers grow to the left.
            painter.drawText(QPointF(textStart - gap - width, lines.firstBaseline), marker);
        }
    }
    painter.restore();
}

} // namespace veltan::publications
