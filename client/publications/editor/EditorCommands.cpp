#include "EditorCommands.h"

#include "ContentLook.h"

#include <algorithm>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace veltan::publications {

namespace EditorCommands {

namespace {

// The text engine keeps a hard line break as this character inside one block, so a single block
// can hold several visible lines.
constexpr QChar lineBreak = QChar::LineSeparator;
const QString fourSpaces = QStringLiteral("    ");

// Rules and images are blocks too, but they take no heading, alignment or code format;
// selectedTextBlocks leaves them out through this test.
bool isTextBlock(const QTextBlock& block) {
    const BlockKind kind = blockKind(block.blockFormat());
    return kind != BlockKind::Rule && kind != BlockKind::Image;
}

// Applies the look after a structural change of `blocks` (and of the block after them, whose
// spacing depends on what comes before it).
void refreshLook(const QList<QTextBlock>& blocks) {
    for (const QTextBlock& block : blocks) {
        applyBlockLook(block);
    }
    if (!blocks.isEmpty() && blocks.last().next().isValid()) {
        applyBlockLook(blocks.last().next());
    }
}

// Replaces the whole block format instead of merging into it: whatever `format` lacks is gone from
// the block afterwards. Callers that want to keep containers or alignment must put them into
// `format` first.
void setKind(const QTextBlock& block, const QTextBlockFormat& format) {
    QTextCursor(block).setBlockFormat(format);
}

// Plain text without marks or links, as code holds it.
void clearMarks(const QTextBlock& block) {
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.setCharFormat(QTextCharFormat());
    // An empty block has no characters to carry a format, so the block's own character format has
    // to be reset as well.
    cursor.setBlockCharFormat(QTextCharFormat());
}

// A list exists only as the same id in the paths of its blocks, so the whole document is searched
// and each copy of the container is rewritten. Changing only the selected blocks would leave one
// list with two kinds. Numbering starts again at 1.
void changeListKind(QTextDocument& document, int listId, ContainerKind kind) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ContainerPath path = containersOf(block.blockFormat());
        bool changed = false;
        for (auto& container : path) {
            if (container.id == listId) {
                container.kind = kind;
                container.start = 1;
                changed = true;
            }
        }
        if (changed) {
            QTextBlockFormat format = block.blockFormat();
            setContainers(format, path);
            setKind(block, format);
            applyBlockLook(block);
        }
    }
}

void setListStart(QTextDocument& document, int listId, int start) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ContainerPath path = containersOf(block.blockFormat());
        for (auto& container : path) {
            if (container.id == listId) {
                container.start = start;
                QTextBlockFormat format = block.blockFormat();
                setContainers(format, path);
                setKind(block, format);
            }
        }
    }
}

// Start positions (in the document) of the code lines of `block` that meet [from, to].
QList<int> lineStartsIn(const QTextBlock& block, int from, int to) {
    QList<int> starts;
    const QString text = block.text();
    int lineStart = 0;
    for (int i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last line just as a break does, so an empty block still
        // yields one line.
        if (i == text.size() || text[i] == lineBreak) {
            const int start = block.position() + lineStart;
            const int end = block.position() + i;
            // Touching is enough. For a block at 10 holding two lines of two letters, the lines
            // start at 10 and 13: a cursor at 12 gives only 10, while a selection from 12 to 13
            // gives both.
            if (start <= to && end >= from) {
                starts.append(start);
            }
            lineStart = i + 1;
        }
    }
    return starts;
}

// The starts come in ascending document order. Callers that edit at them go through the list
// backwards, so that the positions still to be visited stay valid.
QList<int> selectedCodeLineStarts(const QTextCursor& cursor) {
    QList<int> starts;
    for (const QTextBlock& block : selectedTextBlocks(cursor)) {
        if (isCode(block)) {
            starts.append(lineStartsIn(block, cursor.selectionStart(), cursor.selectionEnd()));
        }
    }
    return starts;
}

// Makes the text block `block` a code block of its own, plain text with one block per line (a
// hard line break becomes a line of the code); returns its lines.
QList<QTextBlock> makeCode(const QTextBlock& block, const QString& language) {
    clearMarks(block);
    const QTextBlockFormat first = codeBlockFormat(language, containersOf(block.blockFormat()));
    setKind(block, first);
    QList<QTextBlock> lines{block};
    QTextCursor cursor(block);
    for (int at = int(block.text().indexOf(lineBreak)); at >= 0;
         at = int(cursor.block().text().indexOf(lineBreak))) {
        // The break is replaced by a block boundary, and the cursor ends up in the new block,
        // where the search for the next break goes on. Three lines in one paragraph thus become a
        // first code line and two lines that continue it.
        cursor.setPosition(cursor.block().position() + at);
        cursor.deleteChar();
        cursor.insertBlock(codeLineFormat(first), QTextCharFormat());
        lines.append(cursor.block());
    }
    return lines;
}

// Makes the code block that starts at `firstLine` one paragraph, its lines kept as hard breaks.
void makeParagraph(const QTextBlock& firstLine) {
    const QTextBlock last = lastCodeLine(firstLine);
    QTextCursor cursor(last);
    // Joins from the bottom up: deleting the character before a block's start merges it into the
    // block above, and the hard break is put at the seam. Lines a, b and c become a and b+c first,
    // then one block.
    while (cursor.block() != firstLine) {
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.deletePreviousChar();
        cursor.insertText(QString(lineBreak), QTextCharFormat());
    }
    setKind(firstLine, paragraphFormat(containersOf(firstLine.blockFormat())));
}

void insertParagraphAfter(QTextCursor& cursor, const QTextBlock& block) {
    // A block's length counts its separator, so this is the position right after its last
    // character. The cursor is left in the new paragraph, which stays inside the same lists and
    // quotes as `block`.
    cursor.setPosition(block.position() + block.length() - 1);
    cursor.insertBlock(paragraphFormat(containersOf(block.blockFormat())), QTextCharFormat());
    refreshLook({cursor.block()});
}

} // namespace

bool isCode(const QTextBlock& block) {
    return blockKind(block.blockFormat()) == BlockKind::CodeBlock;
}

QTextCharFormat codeTextFormat() {
    QTextCharFormat format;
    look::setFragmentLook(format, true);
    return format;
}

// True only for an empty, non-code text block directly inside a quote, when that quote does not go
// on in the next block. A length of 1 means that the block holds nothing but its separator.
bool endsQuoteEmpty(const QTextBlock& block) {
    const ContainerPath path = containersOf(block.blockFormat());
    if (path.isEmpty() || path.last().kind != ContainerKind::Quote || block.length() > 1 ||
        !isTextBlock(block) || isCode(block)) {
        return false;
    }
    const QTextBlock next = block.next();
    return !next.isValid() || !containersOf(next.blockFormat()).contains(path.last());
}

// Blocks come in document order and count even when the selection only touches them. Without a
// selection both ends are the cursor's position, so the result is the cursor's block, or nothing
// when that is a rule or an image.
QList<QTextBlock> selectedTextBlocks(const QTextCursor& cursor) {
    QList<QTextBlock> blocks;
    const QTextDocument* document = cursor.document();
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        if (isTextBlock(block)) {
            blocks.append(block);
        }
        if (block == last) {
            break;
        }
    }
    return blocks;
}

bool markActive(const QTextCursor& cursor, Mark mark) {
    if (!cursor.hasSelection()) {
        return hasMark(cursor.charFormat(), mark);
    }
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    bool anyText = false;
    for (const QTextBlock& block : selectedTextBlocks(cursor)) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments that only border on the selection are skipped; otherwise plain text right
            // beside a bold selection would make it count as not bold.
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to) {
                continue;
            }
            anyText = true;
            if (!hasMark(fragment.charFormat(), mark)) {
                return false;
            }
        }
    }
    // A selection that covers no text at all, such as two empty paragraphs, does not count as
    // marked.
    return anyText;
}

int markProperty(Mark mark) {
    // The model numbers its mark properties in the order of its marks.
    static_assert(ItalicProperty == BoldProperty + int(Mark::Italic) &&
                  CodeProperty == BoldProperty + int(Mark::Code));
    return BoldProperty + int(mark);
}

void setMark(QTextCursor& cursor, Mark mark, bool on) {
    // Merging changes only the properties in the mark's format, so other marks and links on the
    // text stay.
    cursor.mergeCharFormat(markFormat(mark, on));
}

void setLink(QTextCursor& cursor, const QString& href) {
    cursor.mergeCharFormat(linkFormat(href));
}

std::optional<ContentContainer> innermostList(const QTextBlock& block) {
    const ContainerPath path = containersOf(block.blockFormat());
    // The path runs from outside to inside, so searching from its end finds the nearest list. The
    // item is a container of its own after its list and is passed over here.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (it->kind == ContainerKind::BulletList || it->kind == ContainerKind::OrderedList) {
            return *it;
        }
    }
    return std::nullopt;
}

bool insideQuote(const QTextBlock& block) {
    const ContainerPath path = containersOf(block.blockFormat());
    return std::any_of(path.begin(), path.end(), [](const ContentContainer& container) {
        return container.kind == ContainerKind::Quote;
    });
}

// The cursor's block alone decides among three outcomes: the same kind of list is taken off,
// another kind is converted as a whole list, items outside the selection included, and text
// outside a list is wrapped.
void toggleList(QTextCursor& cursor, ContainerKind list) {
    const auto current = innermostList(cursor.block());
    cursor.beginEditBlock();
    if (current && current->kind == list) {
        unwrapContainer(cursor, ContainerKind::ListItem);
    } else if (current) {
        changeListKind(*cursor.document(), current->id, list);
    } else {
        wrapInContainer(cursor, list);
    }
    cursor.endEditBlock();
}

void toggleQuote(QTextCursor& cursor) {
    if (insideQuote(cursor.block())) {
        unwrapContainer(cursor, ContainerKind::Quote);
    } else {
        wrapInContainer(cursor, ContainerKind::Quote);
    }
}

void toggleCodeBlock(QTextCursor& cursor, const QString& language) {
    const QList<QTextBlock> blocks = selectedTextBlocks(cursor);
    if (blocks.isEmpty()) {
        return;
    }
    // Only a selection made entirely of code turns back into paragraphs. In a mixed one the code
    // stays as it is and each other text block becomes code.
    const bool allCode = std::all_of(blocks.begin(), blocks.end(), isCode);
    cursor.beginEditBlock();
    QList<QTextBlock> changed;
    if (allCode) {
        // Whole code blocks, from the last, so that the blocks before keep their place.
        QList<QTextBlock> firstLines;
        for (const QTextBlock& block : blocks) {
            const QTextBlock first = firstCodeLine(block);
            // Several selected lines can belong to one code block. As the blocks come in document
            // order, their first lines are equal only next to each other, and comparing with the
            // last entry is enough to convert each code block once.
            if (firstLines.isEmpty() || firstLines.last() != first) {
                firstLines.append(first);
            }
        }
        for (auto it = firstLines.rbegin(); it != firstLines.rend(); ++it) {
            makeParagraph(*it);
        }
        changed = firstLines;
    } else {
        for (const QTextBlock& block : blocks) {
            if (!isCode(block)) {
                changed.append(makeCode(block, language));
            }
        }
    }
    refreshLook(changed);
    cursor.endEditBlock();
}

void setHeading(QTextCursor& cursor, int level) {
    const QList<QTextBlock> blocks = selectedTextBlocks(cursor);
    cursor.beginEditBlock();
    for (const QTextBlock& block : blocks) {
        const QTextBlockFormat format = block.blockFormat();
        if (isCode(block)) {
            continue;
        }
        const ContainerPath path = containersOf(format);
        const TextAlign align = textAlign(format);
        // Level 0 turns a heading back into a paragraph. Containers and alignment are passed on
        // because setKind replaces the whole format.
        setKind(block,
                level > 0 ? headingFormat(level, path, align) : paragraphFormat(path, align));
    }
    refreshLook(blocks);
    cursor.endEditBlock();
}

void setAlignment(QTextCursor& cursor, TextAlign align) {
    const QList<QTextBlock> blocks = selectedTextBlocks(cursor);
    cursor.beginEditBlock();
    for (const QTextBlock& block : blocks) {
        if (isCode(block)) {
            continue;
        }
        // Starting from a copy of the block's own format keeps its kind and containers; only the
        // alignment is set anew.
        QTextBlockFormat format = block.blockFormat();
        setTextAlign(format, align);
        setKind(block, format);
    }
    cursor.endEditBlock();
}

void applyBlockShortcut(QTextCursor& cursor, const TypingShortcuts::BlockShortcut& shortcut,
                        int triggerLength) {
    using Kind = TypingShortcuts::BlockShortcut::Kind;
    const QTextBlock block = cursor.block();
    QTextDocument& document = *cursor.document();
    cursor.beginEditBlock();
    // The typed trigger, the first `triggerLength` characters of the block, goes before the block
    // is restructured, so that it does not end up in the heading, list or code.
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + triggerLength, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const QTextBlockFormat format = block.blockFormat();
    const ContainerPath path = containersOf(format);
    switch (shortcut.kind) {
    case Kind::Heading:
        setKind(block, headingFormat(shortcut.level, path, textAlign(format)));
        refreshLook({block});
        break;
    case Kind::Quote:
        wrapInContainer(cursor, ContainerKind::Quote);
        break;
    case Kind::BulletList:
        wrapInContainer(cursor, ContainerKind::BulletList);
        break;
    case Kind::NumberedList:
        wrapInContainer(cursor, ContainerKind::OrderedList);
        // The start number is written only after wrapping, since the list has no id to look for
        // until then.
        if (const auto list = innermostList(cursor.block()); list && shortcut.start != 1) {
            setListStart(document, list->id, shortcut.start);
            refreshLook({cursor.block()});
        }
        break;
    case Kind::CodeBlock:
        refreshLook(makeCode(block, shortcut.language));
        break;
    case Kind::Rule: {
        const int start = block.position();
        if (block.length() > 1) {
            // Text after the shortcut stays in a paragraph below the rule.
            cursor.insertBlock(format, cursor.charFormat());
        }
        // When text was left, the split moved it down and an empty block remains at `start`.
        // Looking that block up by position gives the rule its place in both cases; afterwards the
        // cursor is moved off the rule.
        const QTextBlock rule = document.findBlock(start);
        setKind(rule, ruleFormat(path));
        refreshLook({rule});
        if (rule.next().isValid()) {
            cursor.setPosition(rule.next().position());
        } else {
            insertParagraphAfter(cursor, rule);
        }
        break;
    }
    }
    cursor.endEditBlock();
}

// Acts only with a bare cursor at the very start of an item's first block, and returns false
// without changing anything otherwise. The item must be the innermost container, so a quote inside
// an item is not lifted from here.
bool liftListItem(QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    const ContainerPath path = containersOf(block.blockFormat());
    const qsizetype at = path.size() - 1; // the item
    if (cursor.hasSelection() || !cursor.atBlockStart() || at < 1 ||
        path[at].kind != ContainerKind::ListItem ||
        (block.previous().isValid() &&
         containersOf(block.previous().blockFormat()).contains(path[at]))) {
        return false;
    }
    const ContentContainer item = path[at];
    const ContentContainer list = path[at - 1];
    // Take the path L1, I1, L2, I2, with I2 to be lifted: `above` is L1 and `shared` is L1, I1, so
    // I2 becomes an item of L1 right after I1. In a list that is not nested both are the path
    // outside the list, and the lifted block leaves it altogether.
    const bool nested = at >= 2 && path[at - 2].kind == ContainerKind::ListItem;
    // What the lifted blocks keep above them, and what they and the blocks after them hang from.
    const ContainerPath above = path.mid(0, nested ? at - 2 : at - 1);
    const ContainerPath shared = path.mid(0, at - 1);
    ContentContainer rest = list; // the items after the lifted one: a list of their own
    // The lifted item now stands between the items before and after it. With the old id those two
    // groups would still count as one list.
    rest.id = newContainerId(*cursor.document());
    cursor.beginEditBlock();
    QList<QTextBlock> changed;
    for (QTextBlock next = block; next.isValid(); next = next.next()) {
        const ContainerPath old = containersOf(next.blockFormat());
        const bool inList = old.size() > at && old.mid(0, at) == path.mid(0, at);
        // A nested item takes along whatever follows it inside the outer item; otherwise the walk
        // ends where the list does. In the example a later I3 of L2 goes from L1, I1, L2, I3 to
        // L1, I2, the new list, I3.
        if (old.mid(0, shared.size()) != shared || (!nested && !inList)) {
            break;
        }
        ContainerPath now = above;
        if (nested) {
            now.append(item);
        }
        if (inList && old[at] == item) {
            now.append(old.mid(at + 1));
        } else if (inList) {
            now.append(rest);
            now.append(old.mid(at));
        } else {
            now.append(old.mid(at - 1)); // after the inner list, inside the outer item
        }
        QTextBlockFormat format = next.blockFormat();
        setContainers(format, now);
        setKind(next, format);
        changed.append(next);
    }
    refreshLook(changed);
    cursor.endEditBlock();
    return true;
}

void splitBlock(QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    const QTextBlockFormat format = block.blockFormat();
    const ContainerPath path = containersOf(format);
    // Each early return below has to end this edit block itself, or the document would stay in an
    // open edit.
    cursor.beginEditBlock();
    if (!isTextBlock(block)) {
        insertParagraphAfter(cursor, block);
        cursor.endEditBlock();
        return;
    }
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
    }
    const bool inItem = !path.isEmpty() && path.last().kind == ContainerKind::ListItem;
    // Enter on an empty item leaves the list by one level. An empty later paragraph of an item is
    // refused by liftListItem and goes on to the ordinary split.
    if (inItem && cursor.block().length() <= 1 && liftListItem(cursor)) {
        cursor.endEditBlock();
        return;
    }
    if (endsQuoteEmpty(cursor.block())) {
        // As with lists: an empty last line is how the author leaves the quote.
        unwrapContainer(cursor, ContainerKind::Quote);
        cursor.endEditBlock();
        return;
    }
    QTextBlockFormat next = format;
    // Enter at the end of a heading continues with normal text, while a heading split in its
    // middle stays a heading in both halves.
    if (blockKind(format) == BlockKind::Heading && cursor.atBlockEnd()) {
        next = paragraphFormat(path, textAlign(format));
    }
    if (inItem) {
        ContainerPath itemPath = path;
        // A fresh id makes the lower half an item of its own; with the old one it would be a
        // second paragraph of the same item.
        itemPath.last().id = newContainerId(*cursor.document());
        setContainers(next, itemPath);
    }
    cursor.insertBlock(next, cursor.charFormat());
    refreshLook({cursor.block().previous(), cursor.block()});
    cursor.endEditBlock();
}

void indentCode(QTextCursor& cursor) {
    if (!cursor.hasSelection()) {
        cursor.insertText(fourSpaces, codeTextFormat());
        return;
    }
    const QList<int> starts = selectedCodeLineStarts(cursor);
    QTextCursor edit(cursor.document());
    cursor.beginEditBlock();
    // Going backwards keeps the earlier starts right: with lines at 10 and 15, indenting 10 first
    // would move the other to 19. The separate cursor does the edits, yet they fall into the edit
    // block opened on `cursor`, since edit blocks belong to the document.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        edit.setPosition(*it);
        edit.insertText(fourSpaces, codeTextFormat());
    }
    cursor.endEditBlock();
}

void outdentCode(QTextCursor& cursor) {
    const QList<int> starts = selectedCodeLineStarts(cursor);
    QTextDocument* document = cursor.document();
    QTextCursor edit(document);
    cursor.beginEditBlock();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        int spaces = 0;
        // Takes at most four spaces and fewer when the line has fewer: two leading spaces lose
        // just those two. Tabs are left alone, and the line's end stops the count, so it cannot
        // run into the next line.
        while (spaces < 4 && document->characterAt(*it + spaces) == QLatin1Char(' ')) {
            ++spaces;
        }
        if (spaces > 0) {
            edit.setPosition(*it);
            edit.setPosition(*it + spaces, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
    }
    cursor.endEditBlock();
}

void codeLineBreak(QTextCursor& cursor) {
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        refreshLook({cursor.block()});
    }
    if (!isCode(cursor.block())) { // the selection began outside the code
        splitBlock(cursor);
    } else {
        cursor.insertBlock(codeLineFormat(cursor.blockFormat()), codeTextFormat());
        refreshLook({cursor.block().previous(), cursor.block()});
    }
    cursor.endEditBlock();
}

void insertCodeText(QTextCursor& cursor, const QString& text) {
    cursor.beginEditBlock();
    QList<QTextBlock> lines{cursor.block()};
    // Every kind of line break is a new line of the code; the text engine would make any other
    // one a block of its own format (a second code block on the first line).
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    // Carriage return plus line feed comes first in the pattern and so counts as one break. Empty
    // pieces are kept, which preserves blank lines in the inserted text.
    const QStringList pieces = text.split(lineBreaks);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock(codeLineFormat(cursor.blockFormat()), codeTextFormat());
            lines.append(cursor.block());
        }
        cursor.insertText(pieces[i], codeTextFormat());
    }
    if (lines.size() > 1) {
        refreshLook(lines);
    }
    cursor.endEditBlock();
}

// Enter on the second of two empty lines at the end of the code leaves it: after a last line with
// text, the third Enter does so. Both empty lines must continue the code, which guarantees a line
// above them to keep.
void codeEnter(QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    const bool emptyLine = block.length() == 1 && continuesCode(block);
    const bool codeEndsWithTwoEmptyLines = emptyLine && !continuesCode(block.next()) &&
                                           block.previous().length() == 1 &&
                                           continuesCode(block.previous());
    if (cursor.hasSelection() || !codeEndsWithTwoEmptyLines) {
        codeLineBreak(cursor);
        return;
    }
    const QTextBlock kept = block.previous().previous();
    cursor.beginEditBlock();
    // Selecting from the end of the kept line to the end of the cursor's line removes both empty
    // lines with their separators, and the paragraph then follows the kept line directly.
    cursor.setPosition(kept.position() + kept.length() - 1);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    refreshLook({kept});
    insertParagraphAfter(cursor, kept);
    cursor.endEditBlock();
}

// Returns false, leaving the cursor alone, unless it is on the last line of the code. A line can
// end in two ways, so both a following code block line and a hard break after the cursor count as
// more code below.
bool leaveCodeDown(QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    if (!isCode(block) || cursor.hasSelection() || continuesCode(block.next()) ||
        block.text().indexOf(lineBreak, cursor.positionInBlock()) >= 0) {
        return false;
    }
    if (block.next().isValid()) {
        cursor.setPosition(block.next().position());
        return true;
    }
    // Code at the very end of the document has nothing below it to move to, so a paragraph is
    // added there.
    cursor.beginEditBlock();
    insertParagraphAfter(cursor, block);
    cursor.endEditBlock();
    return true;
}

} // namespace EditorCommands

} // namespace veltan::publications
