#pragma once

#include "ContentModel.h"
#include "TypingShortcuts.h"

#include <QList>
#include <QTextCursor>

namespace veltan::publications {

// The editing commands of the toolbar, the keyboard and the typing shortcuts, as changes of the
// content model through one cursor (its selection is what they act on). Each command is one edit
// block of the text engine, so the history sees it as one change.
namespace EditorCommands {

using namespace veltan::publications;

// The text blocks (not rules or images) that the selection touches, in order.
QList<QTextBlock> selectedTextBlocks(const QTextCursor& cursor);

// True when every character of the selection has the mark; without a selection, when the
// character before the cursor has it.
bool markActive(const QTextCursor& cursor, Mark mark);
// The character format property that holds `mark`.
int markProperty(Mark mark);
void setMark(QTextCursor& cursor, Mark mark, bool on);
// Makes the selection a link to `href` (an empty href removes links).
void setLink(QTextCursor& cursor, const QString& href);

// The innermost list around the cursor's block, if any.
std::optional<ContentContainer> innermostList(const QTextBlock& block);
bool insideQuote(const QTextBlock& block);
// A bullet or ordered list: lifts the blocks out of a list of that kind, turns a list of the
// other kind into this kind, and otherwise wraps the blocks in a new list.
void toggleList(QTextCursor& cursor, ContainerKind list);
void toggleQuote(QTextCursor& cursor);
// Turns the selected text blocks into code blocks (without marks or links), or back into
// paragraphs when all of them already are code.
void toggleCodeBlock(QTextCursor& cursor, const QString& language = {});
void setHeading(QTextCursor& cursor, int level); // 0: paragraph
void setAlignment(QTextCursor& cursor, TextAlign align);

// Applies a typing shortcut to the cursor's block, whose first `triggerLength` characters are the
// shortcut's own text (removed).
void applyBlockShortcut(QTextCursor& cursor, const TypingShortcuts::BlockShortcut& shortcut,
                        int triggerLength);

// Backspace at the very start of a list item: the item leaves its list with its text — in place
// as blocks of their own when the list is not inside another item, or as an item of the outer
// list when it is; the items after it stay a list (nested under it in the second case). False,
// and nothing done, when the cursor is not at the start of an item.
bool liftListItem(QTextCursor& cursor);

// Enter outside code: splits the block. A new block after a heading is a paragraph; a new block
// in a list is a new item; Enter in an empty list item leaves the list, and Enter on an empty
// last line of a quote leaves the quote.
void splitBlock(QTextCursor& cursor);
// Tab and Shift+Tab in a code block: four spaces at the cursor or before every selected line;
// up to four leading spaces removed from the cursor's line or every selected line.
void indentCode(QTextCursor& cursor);
void outdentCode(QTextCursor& cursor);
// A new line of the code at the cursor (the selection goes first).
void codeLineBreak(QTextCursor& cursor);
// Inserts plain text into the code at the cursor, each "\n" a new line of the code.
void insertCodeText(QTextCursor& cursor, const QString& text);
// Enter in a code block: a new line, or, when the code already ends with two empty lines and
// the cursor is at its end, those lines go and a paragraph follows the block.
void codeEnter(QTextCursor& cursor);
// Down arrow on the last line of a code block that ends the document: a paragraph after it,
// with the cursor in it. False (nothing done) anywhere else.
bool leaveCodeDown(QTextCursor& cursor);

bool isCode(const QTextBlock& block);
// Plain code text (no marks or links) with the look of code, so it is monospace as it is typed.
QTextCharFormat codeTextFormat();
// An empty text block that is the last block of the quote directly around it.
bool endsQuoteEmpty(const QTextBlock& block);

} // namespace EditorCommands

} // namespace veltan::publications
