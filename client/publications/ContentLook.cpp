/*
 * Derives how content is drawn from the properties stored in its Qt formats. The functions in look
 * work on loose formats without a document, so the parser can use them while building; those after
 * them read a block's neighbours and write the result back through a cursor. Margins depend on the
 * blocks before and after, so an edit can leave the look of an untouched neighbour stale. The look
 * is written beside the stored properties, never over them; the one stored property changed here
 * is CodeContinuesProperty, in placedFormat().
 */
#include "ContentLook.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace veltan::publications {
namespace look {

// AlignAbsolute keeps left and right literal; without it Qt swaps the two in right-to-left text.
// None looks like Left but remains a stored value of its own.
Qt::Alignment qtAlignment(TextAlign align) {
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    case TextAlign::None:
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// In order of preference. refreshCodeFont() compares this exact list with a fragment's families,
// so text with another list or order counts as lacking the face.
QStringList monospaceFamilies() {
    return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Consolas"),
            QStringLiteral("Liberation Mono"), QStringLiteral("monospace")};
}

void setMarkLook(QTextCharFormat& format, Mark mark, bool on) {
    switch (mark) {
    case Mark::Bold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Mark::Italic:
        format.setFontItalic(on);
        break;
    case Mark::Underline:
        format.setFontUnderline(on);
        break;
    case Mark::Strike:
        format.setFontStrikeOut(on);
        break;
    case Mark::Code:
        if (on) {
            format.setFontFamilies(monospaceFamilies());
            format.setFontStyleHint(QFont::Monospace);
        } else {
            // Cleared rather than set to another face, so the text falls back to the document's
            // default font.
            format.clearProperty(QTextFormat::FontFamilies);
            format.clearProperty(QTextFormat::FontStyleHint);
        }
        break;
    }
}

void setLinkLook(QTextCharFormat& format, const QString& href) {
    const bool on = !href.isEmpty();
    format.setAnchor(on);
    format.setAnchorHref(on ? href : QString());
    // Links keep the text colour of the content; the underline tells them apart.
    if (on) {
        // Only ever switched on: with an empty href the underline stays as the Underline mark left
        // it.
        format.setFontUnderline(true);
    }
}

void setFragmentLook(QTextCharFormat& format, bool inCode) {
    if (inCode) {
        setMarkLook(format, Mark::Code, true);
        return;
    }
    for (const Mark mark : {Mark::Bold, Mark::Italic, Mark::Underline, Mark::Strike, Mark::Code}) {
        setMarkLook(format, mark, hasMark(format, mark));
    }
    // After the marks, because the loop switches the underline off for text without that mark and
    // would undo the link's.
    setLinkLook(format, linkHref(format));
}

void setBlockLook(QTextBlockFormat& format, bool startsTopLevel, bool afterCode,
                  CodeLinePlace place) {
    // Example: a paragraph in a list inside a quote gets 3 + 10 + 30 = 43, a code block there 53
    // with its padding. A list item adds nothing, its list has already indented it.
    qreal indent = 0;
    for (const auto& container : containersOf(format)) {
        if (container.kind == ContainerKind::Quote) {
            indent += quoteBar + quotePadding;
        } else if (container.kind != ContainerKind::ListItem) {
            indent += listIndent;
        }
    }
    const BlockKind kind = blockKind(format);
    const qreal padding = kind == BlockKind::CodeBlock ? codePadding : 0;
    format.setLeftMargin(indent + padding);
    format.setRightMargin(padding);
    if (kind == BlockKind::CodeBlock && !place.first) {
        format.setTopMargin(0);
    } else {
        // Qt separates neighbours by the larger of the two margins that meet, not by their sum. A
        // top-level paragraph after code gets 10 + 0 + 10 = 20, which wins over the code's bottom
        // 10 and leaves 10 of padding plus 10 of spacing; a second code block gets 30.
        format.setTopMargin((startsTopLevel ? blockSpacing : 0) + padding +
                            (afterCode ? codePadding : 0));
    }
    format.setBottomMargin(kind == BlockKind::CodeBlock && !place.last ? 0 : padding);
    if (kind == BlockKind::Rule) {
        format.setLineHeight(ruleHeight, QTextBlockFormat::FixedHeight);
    } else if (kind == BlockKind::Image) {
        // A fixed height left from another kind of block would hold the line at that height
        // however tall the picture is.
        format.clearProperty(QTextFormat::LineHeight);
        format.clearProperty(QTextFormat::LineHeightType);
    } else {
        format.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    }
    if (kind == BlockKind::CodeBlock || kind == BlockKind::Rule || kind == BlockKind::Image) {
        format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    } else {
        format.setAlignment(qtAlignment(textAlign(format)));
    }
    // Code keeps its spaces and lines as written; everything else wraps, long words broken.
    format.setNonBreakableLines(false);
}

bool startsTopLevelNode(const ContainerPath& previous, const ContainerPath& current, bool first) {
    if (first) {
        return false;
    }
    if (previous.isEmpty() || current.isEmpty()) {
        return true;
    }
    // Only the outermost container counts: two paragraphs in one quote share its id and stay
    // together, two adjacent quotes differ and are spaced apart.
    return previous.first().id != current.first().id;
}

} // namespace look

namespace {

// The block's format with the margins of its place among its neighbours.
QTextBlockFormat placedFormat(const QTextBlock& block) {
    const QTextBlock previous = block.previous();
    QTextBlockFormat format = block.blockFormat();
    const bool first = !previous.isValid();
    const ContainerPath before = first ? ContainerPath{} : containersOf(previous.blockFormat());
    look::setBlockLook(format, look::startsTopLevelNode(before, containersOf(format), first),
                       !first && blockKind(previous.blockFormat()) == BlockKind::CodeBlock,
                       {!continuesCode(block), !continuesCode(block.next())});
    // A line that no longer continues the code above starts a code block for good, so it never
    // joins code that later comes to stand above it.
    if (!continuesCode(block)) {
        format.clearProperty(CodeContinuesProperty);
    }
    return format;
}

} // namespace

bool refreshBlockPlace(const QTextBlock& block) {
    const QTextBlockFormat format = placedFormat(block);
    // Compared first, so a block that already fits its place causes no change of the document.
    if (format == block.blockFormat()) {
        return false;
    }
    QTextCursor(block).setBlockFormat(format);
    return true;
}

bool refreshCodeFont(const QTextBlock& block) {
    if (blockKind(block.blockFormat()) != BlockKind::CodeBlock) {
        return false;
    }
    // Collected first: a format set merges fragments under a running iterator.
    const QStringList monospace = look::monospaceFamilies();
    QList<std::pair<int, int>> plain;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontFamilies().toStringList() != monospace) {
            // These positions stay valid through the merges below, since a format change moves no
            // text.
            plain.append({fragment.position(), fragment.length()});
        }
    }
    QTextCharFormat code;
    look::setFragmentLook(code, true);
    for (const auto& [position, length] : plain) {
        QTextCursor cursor(block);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(code);
    }
    return !plain.isEmpty();
}

void applyBlockLook(const QTextBlock& block) {
    const QTextBlockFormat format = placedFormat(block);
    QTextCursor cursor(block);
    cursor.setBlockFormat(format);
    const bool inCode = blockKind(format) == BlockKind::CodeBlock;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QTextCharFormat charFormat = fragment.charFormat();
        if (charFormat.isImageFormat()) {
            continue;
        }
        look::setFragmentLook(charFormat, inCode);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        // Replaces the whole format, but the new one began as a copy of the fragment's own, so
        // marks and link address come through.
        cursor.setCharFormat(charFormat);
    }
}

void applyContentLook(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        applyBlockLook(block);
    }
}

} // namespace veltan::publications
