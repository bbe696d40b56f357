/*
 * Drives a rich-text editor over a QTextDocument that the text item edits as well. Keys, toolbar
 * commands, pastes and uploads change the document through a copy of m_cursor, and the document's
 * own signals report those edits here together with the ones the text item makes. From there an
 * edit has its block margins corrected, is recorded as an undo step, and is serialised and
 * announced. Undo and redo replay the engine's commands by count and skip the recording. Loading
 * happens once, as soon as the component is complete and a document is set.
 */
#include "EditorController.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "CodeBlockPainter.h"
#include "ContentCount.h"
#include "ContentImages.h"
#include "EditorCommands.h"
#include "EditorPaste.h"
#include "ImageAddress.h"
#include "ImageUpload.h"
#include "LinkDetection.h"
#include "Scheduler.h"
#include "ThreadedHighlighter.h"
#include "TypingShortcuts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace veltan::publications {

using namespace veltan::session;

using namespace veltan::shell;

using veltan::highlighting::CodeHighlighter;
using veltan::highlighting::JsCodeHighlighter;

using namespace veltan::publications;
using Command = EditorToolbar::Command;

// m_clock is taken from m_ownClock and m_history from m_clock, so the members have to be declared
// in that order: C++ initialises by declaration, not by the order of this list.
EditorController::EditorController(QObject* parent)
    : QObject(parent), m_ownClock(std::make_unique<QtScheduler>()), m_clock(m_ownClock.get()),
      m_history(m_clock) {}

EditorController::~EditorController() {
    // The painter reaches back into this object through its highlighter lambda, so it goes while
    // the members are still alive.
    delete m_painter;
}

void EditorController::setClock(const Scheduler* clock) {
    // Null means the built-in clock, so m_clock always points to something. The history holds its
    // own pointer and has to be told separately.
    m_clock = clock ? clock : m_ownClock.get();
    m_history.setClock(m_clock);
}

void EditorController::setTextDocument(QQuickTextDocument* document) {
    if (m_textDocument == document) {
        return;
    }
    m_textDocument = document;
    emit textDocumentChanged();
    // Document and completion can arrive in either order; whichever comes second attaches. After
    // loading, a new document is stored but the editor stays on the one it attached first.
    if (m_complete && document && !m_loaded) {
        attach(document->textDocument());
    }
}

void EditorController::componentComplete() {
    m_complete = true;
    if (m_textDocument && !m_loaded) {
        attach(m_textDocument->textDocument());
    }
}

// The text is read once, in load(), so a value set after that changes the property but not the
// document.
void EditorController::setInitialContent(const QString& html) {
    if (m_initialContent == html) {
        return;
    }
    m_initialContent = html;
    emit initialContentChanged();
}

void EditorController::setKind(const QString& kind) {
    if (m_kind == kind) {
        return;
    }
    m_kind = kind;
    emit kindChanged();
}

void EditorController::setFocused(bool focused) {
    if (m_focused == focused) {
        return;
    }
    m_focused = focused;
    emit focusedChanged();
    refreshMarks();
}

void EditorController::setHighlighter(CodeHighlighter* highlighter) {
    if (m_highlighter == highlighter) {
        return;
    }
    m_highlighter = highlighter;
    emit highlighterChanged();
    // Before loading there is no painter to replace: load() creates one that asks for the current
    // highlighter.
    if (m_painter) {
        // Answers of the previous highlighter no longer count.
        delete m_painter;
        // The lambda looks the highlighter up at each call, so the painter never holds a pointer
        // of its own to one that was swapped out.
        m_painter = new CodeBlockPainter(m_document, [this] { return activeHighlighter(); });
        m_painter->requestAll();
    }
}

// The highlighter set from outside wins. The own one is created on first need, as a child of this
// object, and is kept for the case that the outer one is set back to null.
CodeHighlighter* EditorController::activeHighlighter() {
    if (m_highlighter) {
        return m_highlighter;
    }
    if (!m_ownHighlighter) {
        m_ownHighlighter = new JsCodeHighlighter(this);
    }
    return m_ownHighlighter;
}

QString EditorController::placeholderText() const {
    return m_kind == QLatin1String("news") ? QStringLiteral("Введите содержимое новости")
                                           : QStringLiteral("Введите содержимое статьи");
}

bool EditorController::empty() const {
    // No document counts as empty, while two or more blocks count as content even when all of them
    // are blank.
    if (!m_document || m_document->blockCount() != 1) {
        return m_document == nullptr;
    }
    const QTextBlock block = m_document->firstBlock();
    // A block's length includes its separator, so a blank block has length 1. A single blank
    // heading, code block or list item is not empty: its format is already content.
    return block.length() <= 1 && blockKind(block.blockFormat()) == BlockKind::Paragraph &&
           containersOf(block.blockFormat()).isEmpty();
}

QString EditorController::counterText() const {
    const ContentCount numbers = count();
    return QStringLiteral("%1 слов, %2 символов").arg(numbers.words).arg(numbers.characters);
}

ContentCount EditorController::count() const {
    return m_document ? countContent(*m_document) : ContentCount{};
}

QString EditorController::html() const {
    return m_document ? serialiseContent(*m_document) : QString();
}

int EditorController::pendingHighlights() const {
    return m_painter ? m_painter->pendingCount() : 0;
}

void EditorController::attach(QTextDocument* document) {
    if (m_loaded || !document) {
        return;
    }
    m_document = document;
    load();
}

void EditorController::load() {
    // The content is parsed before any signal is connected and the undo stacks are cleared after
    // it, so loading is no edit and the engine holds no command that m_history has not counted.
    m_loaded = true;
    // The engine reports where a change happened only to a document that has a layout.
    m_document->documentLayout();
    m_document->setUndoRedoEnabled(true);
    parseContent(m_initialContent, *m_document);
    m_document->clearUndoRedoStacks();
    m_document->setModified(false);
    m_cursor = QTextCursor(m_document);
    // Connected before the painter exists, so this sees an edit before the painter repaints it.
    connect(m_document, &QTextDocument::undoCommandAdded, this, [this] { ++m_newCommands; });
    connect(m_document, &QTextDocument::contentsChange, this, &EditorController::onContentsChange);
    // The engine emits contentsChange before contentsChanged, so the first notes where the edit
    // was and the second acts on it.
    connect(m_document, &QTextDocument::contentsChanged, this,
            &EditorController::onContentsChanged);
    m_painter = new CodeBlockPainter(m_document, [this] { return activeHighlighter(); });
    m_painter->requestAll();
    m_pictures = new ContentImages(m_document, this);
    // A picture that arrives changes the height of its block, but no text: the text item
    // measures itself again only after a change of the content, so it is told of one (the
    // engine's own undo history and this controller's see no edit in it). Without this the
    // scrolling area keeps the height from before and the wheel stops at the picture.
    connect(m_pictures, &ContentImages::placed, this, [this] {
        if (m_document) {
            emit m_document->contentsChanged();
        }
    });
    m_pictures->refresh();
    // Loading announces contentChanged but not contentEdited, which is kept for edits, undo and
    // redo.
    m_lastHtml = serialiseContent(*m_document);
    emit contentChanged();
    refreshMarks();
    // Loading leaves the text item's cursor at the end: both start at the top, or a click that
    // puts the cursor where the text item already has it would never reach this controller.
    showCursor();
}

void EditorController::onContentsChange(int position, int removed, int added) {
    // Repaints of the code colours report a change too, but bring no undo command.
    if (m_newCommands == 0 && !m_replaying) {
        return;
    }
    // The first report of an edit is kept. The corrections made in placeBlocksAround report
    // changes too, and would otherwise replace the range of the edit that caused them. Typing one
    // letter at position 5 stores (5, 0) with 1 added.
    if (!m_changeStart) {
        m_changeStart = std::make_pair(position, removed);
        m_changeAdded = added;
    }
}

void EditorController::onContentsChanged() {
    // Unmodified after every edit: the engine then never merges the next edit into this one,
    // and the history decides alone what one undo step is.
    m_document->setModified(false);
    // Three cases end here: a replay does its own follow-up once at the end, no new command means
    // a repaint or a picture's notice, and the corrections of placeBlocksAround would otherwise
    // call it again from inside itself.
    if (m_replaying || m_newCommands == 0 || m_placingBlocks) {
        return;
    }
    const auto [position, removed] = m_changeStart.value_or(std::make_pair(0, 0));
    placeBlocksAround(position, position + m_changeAdded);
    // Recorded after the corrections, so that their commands count towards the same step: an edit
    // of one command with one margin correction is recorded as 2, and a single undo takes both
    // back.
    m_history.recordChange(position, removed, m_changeAdded, m_newCommands);
    // Zeroed before the follow-up, because the painter's colour changes are recognised by there
    // being no new commands.
    m_newCommands = 0;
    afterContentChange();
}

void EditorController::placeBlocksAround(int from, int to) {
    // The text item joins and splits blocks by itself (Backspace, Delete, typing over or cutting
    // a selection), which can move the first or last line of a code block, and puts in text of
    // its own (an input method). Margins and the code face follow here, as commands of the same
    // undo step.
    m_placingBlocks = true;
    // The range grows by one block on each side, since the place of a block in its code run
    // depends on its neighbours: deleting a last code line makes the untouched line above it the
    // last one.
    QTextBlock block = m_document->findBlock(from);
    if (block.previous().isValid()) {
        block = block.previous();
    }
    QTextBlock last = m_document->findBlock(to);
    // A position past the end finds no block, as after a deletion at the end of the document; the
    // last block then closes the range.
    if (!last.isValid()) {
        last = m_document->lastBlock();
    }
    if (last.next().isValid()) {
        last = last.next();
    }
    for (; block.isValid(); block = block.next()) {
        refreshBlockPlace(block);
        refreshCodeFont(block);
        // Tested after the work, so the last block is included.
        if (block == last) {
            break;
        }
    }
    m_placingBlocks = false;
}

void EditorController::afterContentChange() {
    // Shared by edits and replays. Without a reported position there is nothing to repaint, but
    // the content is still serialised and announced.
    if (m_changeStart) {
        const auto [position, removed] = *m_changeStart;
        m_painter->requestRange(position, position + m_changeAdded);
        m_pictures->refresh(position, position + m_changeAdded);
        // Cleared so that the next edit can store its own start; onContentsChange ignores reports
        // while a value is held.
        m_changeStart.reset();
    }
    m_lastHtml = serialiseContent(*m_document);
    emit contentEdited(m_lastHtml);
    emit contentChanged();
    refreshMarks();
}

void EditorController::refreshMarks() {
    if (!m_document) {
        return;
    }
    QList<Command> active;
    // Goes through markShown, so a mark switched on without a selection lights its button before a
    // letter is typed.
    const auto marked = [this](Mark mark) { return markShown(mark); };
    const std::pair<Mark, Command> marks[] = {{Mark::Bold, Command::Bold},
                                              {Mark::Italic, Command::Italic},
                                              {Mark::Underline, Command::Underline},
                                              {Mark::Strike, Command::Strike}};
    for (const auto& [mark, command] : marks) {
        if (marked(mark)) {
            active.append(command);
        }
    }
    const QTextBlock block = m_cursor.block();
    // One list button at most is lit: in a bullet list inside a numbered one, the bullet button.
    if (const auto list = EditorCommands::innermostList(block)) {
        active.append(list->kind == ContainerKind::BulletList ? Command::BulletList
                                                              : Command::NumberedList);
    }
    switch (textAlign(block.blockFormat())) {
    case TextAlign::Left:
        active.append(Command::AlignLeft);
        break;
    case TextAlign::Center:
        active.append(Command::AlignCenter);
        break;
    case TextAlign::Right:
        active.append(Command::AlignRight);
        break;
    // Justified text lights no alignment button.
    default:
        break;
    }
    m_toolbar.setActive(active);
}

void EditorController::setSelection(int anchor, int position) {
    if (!m_document) {
        return;
    }
    // characterCount includes the final block separator, so the last cursor position is one less:
    // a document holding "abc" counts 4 and allows positions 0 to 3.
    const int end = m_document->characterCount() - 1;
    anchor = std::clamp(anchor, 0, end);
    position = std::clamp(position, 0, end);
    // An unchanged selection stops here, which keeps m_typingFormat when the text item answers
    // showCursor() with the positions it was just given.
    if (m_cursor.anchor() == anchor && m_cursor.position() == position) {
        return;
    }
    // The first call moves anchor and position together, the second drags only the position, so a
    // selection made backwards keeps its direction.
    m_cursor.setPosition(anchor);
    m_cursor.setPosition(position, QTextCursor::KeepAnchor);
    // Marks chosen for the next letters belong to the place where they were chosen.
    m_typingFormat.reset();
}

void EditorController::showCursor() {
    emit selectionRequested(m_cursor.anchor(), m_cursor.position());
}

// True means the key is used up. False leaves it to the text item, and whatever that changes comes
// back through the document's signals.
bool EditorController::handleKey(int key, int modifiers, const QString& text) {
    if (!m_document) {
        return false;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Shortcuts are tried first, because the next test hands the remaining Ctrl keys to the text
    // item.
    if (const auto action = EditorKeys::shortcut(key, modifiers)) {
        runShortcut(*action);
        return true;
    }
    if (ctrl && !alt) {
        return false; // the text item's own (Ctrl+X cuts, Ctrl+C copies, Ctrl+A selects)
    }
    const bool inCode = EditorCommands::isCode(m_cursor.block());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return handleEnter(modifiers);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab has a meaning of its own only in code; elsewhere it is not used up.
        if (!inCode || ctrl || alt) {
            return false;
        }
        {
            QTextCursor cursor = m_cursor;
            if (key == Qt::Key_Backtab || shift) {
                EditorCommands::outdentCode(cursor);
            } else {
                EditorCommands::indentCode(cursor);
            }
            m_cursor = cursor;
        }
        showCursor();
        return true;
    case Qt::Key_Backspace:
        if (shift || ctrl || alt) {
            return false;
        }
        {
            QTextCursor cursor = m_cursor;
            // The command works on a copy, so when it declines, m_cursor stays as it was and the
            // text item does the deleting.
            if (!EditorCommands::liftListItem(cursor)) {
                return false; // the text item deletes as usual
            }
            m_cursor = cursor;
        }
        showCursor();
        return true;
    case Qt::Key_Down:
        if (shift || ctrl || alt) {
            return false;
        }
        {
            QTextCursor cursor = m_cursor;
            if (!EditorCommands::leaveCodeDown(cursor)) {
                return false;
            }
            m_cursor = cursor;
        }
        showCursor();
        return true;
    default:
        break;
    }
    // Arrows bring no text and keys such as Escape bring a control character; neither is typed.
    if (text.isEmpty() || ctrl || !text.at(0).isPrint()) {
        return false;
    }
    // A space can complete a block shortcut or end a word that becomes a link, so it has its own
    // path.
    if (text == QLatin1String(" ")) {
        return handleSpace();
    }
    insertTyped(text);
    return true;
}

void EditorController::runShortcut(const EditorKeys::Action& action) {
    switch (action.kind) {
    case EditorKeys::Action::Kind::Command:
        runCommand(action.value);
        return;
    case EditorKeys::Action::Kind::Paste:
        paste();
        return;
    case EditorKeys::Action::Kind::InlineCode:
        toggleMark(Mark::Code);
        return;
    case EditorKeys::Action::Kind::Justify: {
        QTextCursor cursor = m_cursor;
        EditorCommands::setAlignment(cursor, TextAlign::Justify);
        return;
    }
    case EditorKeys::Action::Kind::Heading:
        toggleHeading(action.value);
        return;
    }
}

// Sends each character through handleKey, so shortcuts, automatic links and Enter rules work as
// they do for real keys.
void EditorController::typeText(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            handleKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        } else if (c == QLatin1Char('\t')) {
            handleKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        } else {
            // Key 0 matches no case of the switch, so the character is handled by its text alone.
            handleKey(0, Qt::NoModifier, QString(c));
        }
    }
}

void EditorController::insertTyped(const QString& text) {
    QTextCursor cursor = m_cursor;
    QTextBlock block = cursor.block();
    const BlockKind kind = blockKind(block.blockFormat());
    if (kind == BlockKind::Rule || kind == BlockKind::Image) {
        // Text never goes into a rule or an image: it starts the paragraph after it.
        EditorCommands::splitBlock(cursor);
        // Read again, since the split moved the cursor into another block and the code test below
        // must see that one.
        block = cursor.block();
    }
    QTextCharFormat format = cursor.charFormat();
    if (EditorCommands::isCode(block)) {
        format = EditorCommands::codeTextFormat();
    } else {
        if (!linkHref(format).isEmpty() && !cursor.hasSelection()) {
            // A link does not grow at its end: the letters after it are plain text.
            QTextCursor next = cursor;
            // A cursor's charFormat is that of the character before it, so one step to the right
            // gives the format of the character after. Between two letters of one link both
            // addresses agree and the new letter joins the link; after its last letter they
            // differ.
            next.movePosition(QTextCursor::NextCharacter);
            if (next.block() != block || cursor.atBlockEnd() ||
                linkHref(next.charFormat()) != linkHref(format)) {
                format.merge(linkFormat(QString()));
            }
        }
        // Merged last, so a mark chosen by hand wins over the one inherited from the text.
        if (m_typingFormat) {
            format.merge(*m_typingFormat);
        }
    }
    // Needed for one insertion only: the letters that follow inherit the marks from the text just
    // inserted.
    m_typingFormat.reset();
    cursor.insertText(text, format);
    m_cursor = cursor;
    if (text == QLatin1String("`") && !EditorCommands::isCode(block)) {
        const QString before = block.text().left(cursor.positionInBlock());
        if (const auto start = TypingShortcuts::inlineCodeStart(before)) {
            // `text` loses its backticks and becomes code; the letters after it are plain.
            QTextCursor code(m_document);
            // With "`ab`" at the start of the document, from is 0 and closing is 3. Deleting at 3
            // first leaves from valid; deleting at 0 then shifts the text left by one, so "ab"
            // lies from 0 to closing - 1 = 2, where the cursor ends up too.
            const int from = block.position() + *start;
            const int closing = cursor.position() - 1;
            // One edit block, so removing both backticks and setting the mark is a single change
            // to the history.
            code.beginEditBlock();
            code.setPosition(closing);
            code.deleteChar();
            code.setPosition(from);
            code.deleteChar();
            code.setPosition(closing - 1, QTextCursor::KeepAnchor);
            EditorCommands::setMark(code, Mark::Code, true);
            code.endEditBlock();
            m_cursor.setPosition(closing - 1);
            // Code is switched off explicitly, because the next letter would otherwise inherit it
            // from the character before the cursor.
            m_typingFormat = markFormat(Mark::Code, false);
        }
    } else if (text == QLatin1String("-") && !EditorCommands::isCode(block) &&
               cursor.positionInBlock() == 3 && block.text().startsWith(QLatin1String("---"))) {
        // Position 3 in a block that starts with "---" puts the cursor right behind the third
        // hyphen. Text after the cursor does not prevent the rule.
        QTextCursor rule = m_cursor;
        EditorCommands::applyBlockShortcut(
            rule, TypingShortcuts::BlockShortcut::of(TypingShortcuts::BlockShortcut::Kind::Rule),
            3);
        m_cursor = rule;
    }
    showCursor();
}

bool EditorController::handleSpace() {
    QTextCursor cursor = m_cursor;
    const QTextBlock block = cursor.block();
    if (!cursor.hasSelection() && !EditorCommands::isCode(block)) {
        const int offset = cursor.positionInBlock();
        // The space is part of the match but not yet in the document. With two characters before
        // the cursor the prefix has three, while the command is told to remove two, and the space
        // is never inserted.
        const QString prefix = block.text().left(offset) + QLatin1Char(' ');
        if (const auto shortcut = TypingShortcuts::blockShortcut(prefix)) {
            EditorCommands::applyBlockShortcut(cursor, *shortcut, offset);
            m_cursor = cursor;
            showCursor();
            return true;
        }
        // Runs before the space goes in, while the word still ends at the cursor. insertTyped then
        // keeps the space out of the new link.
        autolinkBefore(cursor.position());
    }
    insertTyped(QStringLiteral(" "));
    return true;
}

bool EditorController::handleEnter(int modifiers) {
    QTextCursor cursor = m_cursor;
    const QTextBlock block = cursor.block();
    // A mark switched on or off for the next letters still holds on the new line.
    const std::optional<QTextCharFormat> typing =
        cursor.hasSelection() ? std::nullopt : m_typingFormat;
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (blockKind(block.blockFormat()) == BlockKind::Rule ||
            blockKind(block.blockFormat()) == BlockKind::Image) {
            // Used up without a change: a rule or an image has no text that could take a line
            // break.
            return true;
        }
        if (EditorCommands::isCode(block)) {
            EditorCommands::codeLineBreak(cursor);
        } else {
            // A line separator stays inside the block, so the heading, paragraph or list item goes
            // on over the new line.
            cursor.insertText(QString(QChar::LineSeparator), cursor.charFormat());
        }
    } else if (EditorCommands::isCode(block)) {
        EditorCommands::codeEnter(cursor);
    } else {
        const int offset = cursor.positionInBlock();
        // Enter adds no character, so the text before the cursor is the whole trigger and its full
        // length is removed. The flag selects the matching for Enter.
        const auto fence = cursor.hasSelection()
                               ? std::nullopt
                               : TypingShortcuts::blockShortcut(block.text().left(offset), true);
        if (fence) {
            EditorCommands::applyBlockShortcut(cursor, *fence, offset);
        } else {
            // Enter ends a word as a space does. The link is set before the split, while the word
            // is still in the cursor's block.
            if (!cursor.hasSelection()) {
                autolinkBefore(cursor.position());
            }
            EditorCommands::splitBlock(cursor);
        }
    }
    m_cursor = cursor;
    // Restored after the edit and before showCursor(), whose answer with the same positions leaves
    // it in place.
    m_typingFormat = typing;
    showCursor();
    return true;
}

void EditorController::autolinkBefore(int end) {
    const QTextBlock block = m_document->findBlock(end);
    if (EditorCommands::isCode(block)) {
        return;
    }
    // Offsets here count from the block's start: in a block at position 10, an end of 25 is offset
    // 15, and the block's position is added back for the document cursor.
    const auto found = LinkDetection::wordEndingAt(block.text(), end - block.position());
    if (!found) {
        return;
    }
    QTextCursor link(m_document);
    link.setPosition(block.position() + found->start);
    link.setPosition(block.position() + found->start + found->length, QTextCursor::KeepAnchor);
    // A word that already is (part of) a link keeps the link it has.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Both ranges exclude their end, so a fragment from 10 to 14 does not touch a word from 14
        // to 20. One overlapping fragment that is a link or inline code is enough to leave the
        // whole word alone.
        if (fragment.position() < link.selectionEnd() &&
            fragment.position() + fragment.length() > link.selectionStart() &&
            (!linkHref(fragment.charFormat()).isEmpty() ||
             hasMark(fragment.charFormat(), Mark::Code))) {
            return;
        }
    }
    EditorCommands::setLink(link, found->href);
}

bool EditorController::markShown(Mark mark) const {
    // Marks chosen for the next letters count before those of the text at the cursor.
    if (!m_cursor.hasSelection() && m_typingFormat &&
        m_typingFormat->hasProperty(EditorCommands::markProperty(mark))) {
        return hasMark(*m_typingFormat, mark);
    }
    return EditorCommands::markActive(m_cursor, mark);
}

void EditorController::toggleMark(Mark mark) {
    QTextCursor cursor = m_cursor;
    // Without a selection the document is not edited. The choice is merged into the pending
    // format, so Bold chosen before Italic stays chosen, and the buttons are refreshed by hand
    // because no change signal follows.
    if (!cursor.hasSelection()) {
        const bool on = markShown(mark);
        QTextCharFormat typing = m_typingFormat.value_or(QTextCharFormat());
        typing.merge(markFormat(mark, !on));
        m_typingFormat = typing;
        refreshMarks();
        return;
    }
    // A partly bold selection does not count as bold, so the first use makes all of it bold and
    // the second removes the mark.
    const bool on = EditorCommands::markActive(cursor, mark);
    cursor.beginEditBlock();
    EditorCommands::setMark(cursor, mark, !on);
    cursor.endEditBlock();
}

void EditorController::toggleHeading(int level) {
    QTextCursor cursor = m_cursor;
    const QTextBlockFormat format = cursor.blockFormat();
    // Asking for the level the block already has turns it back into a paragraph. With several
    // blocks selected, the one at the cursor's position decides for all.
    const bool same =
        level > 0 && blockKind(format) == BlockKind::Heading && headingLevel(format) == level;
    EditorCommands::setHeading(cursor, same ? 0 : level);
}

void EditorController::runCommand(int command) {
    if (!m_document) {
        return;
    }
    QTextCursor cursor = m_cursor;
    // Cases that return deal with the cursor themselves or change no text here; those that break
    // hand the command's cursor on to m_cursor and the text item.
    switch (Command(command)) {
    case Command::Bold:
        toggleMark(Mark::Bold);
        return;
    case Command::Italic:
        toggleMark(Mark::Italic);
        return;
    case Command::Underline:
        toggleMark(Mark::Underline);
        return;
    case Command::Strike:
        toggleMark(Mark::Strike);
        return;
    case Command::BulletList:
        EditorCommands::toggleList(cursor, ContainerKind::BulletList);
        break;
    case Command::NumberedList:
        EditorCommands::toggleList(cursor, ContainerKind::OrderedList);
        break;
    case Command::AlignLeft:
        EditorCommands::setAlignment(cursor, TextAlign::Left);
        break;
    case Command::AlignCenter:
        EditorCommands::setAlignment(cursor, TextAlign::Center);
        break;
    case Command::AlignRight:
        EditorCommands::setAlignment(cursor, TextAlign::Right);
        break;
    case Command::Image:
        emit imageChooserRequested();
        return;
    case Command::Quote:
        EditorCommands::toggleQuote(cursor);
        break;
    case Command::CodeBlock:
        EditorCommands::toggleCodeBlock(cursor);
        break;
    case Command::Undo:
        undo();
        return;
    case Command::Redo:
        redo();
        return;
    }
    m_cursor = cursor;
    showCursor();
}

void EditorController::undo() {
    replay(true);
}

void EditorController::redo() {
    replay(false);
}

void EditorController::replay(bool undoing) {
    if (!m_document) {
        return;
    }
    // One step of the history can span several engine commands; zero means there is nothing to
    // take back or repeat.
    const int commands = undoing ? m_history.takeUndo() : m_history.takeRedo();
    if (commands == 0) {
        return;
    }
    QTextCursor cursor = m_cursor;
    // While set, position reports are accepted without new commands, and onContentsChanged neither
    // corrects blocks nor records the replay as a fresh edit.
    m_replaying = true;
    for (int i = 0; i < commands; ++i) {
        // The engine moves the passed cursor to the place of the change, so the last command
        // decides where it ends up.
        undoing ? m_document->undo(&cursor) : m_document->redo(&cursor);
    }
    m_replaying = false;
    m_newCommands = 0;
    m_cursor = cursor;
    m_typingFormat.reset();
    // Called once after the loop, so a step of several commands gives one contentEdited.
    afterContentChange();
    showCursor();
}

void EditorController::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) {
        return;
    }
    // Both forms are passed on, with an empty string when the clipboard has no HTML.
    pasteContent(data->hasHtml() ? data->html() : QString(), data->text());
}

void EditorController::pasteContent(const QString& html, const QString& plainText) {
    if (!m_document || (html.isEmpty() && plainText.isEmpty())) {
        return;
    }
    QTextCursor cursor = m_cursor;
    EditorPaste::insert(cursor, html, plainText);
    m_cursor = cursor;
    m_typingFormat.reset();
    showCursor();
}

void EditorController::uploadImage(const QUrl& file) {
    ApiClientCache* clients = m_clients ? m_clients.get() : QmlInstance<ApiClientCache>::get();
    const QString path = m_kind == QLatin1String("news") ? QStringLiteral("/news/upload")
                                                         : QStringLiteral("/knowledge/upload");
    ++m_uploads;
    ImageUpload::send(clients, path, file, this, [this](const std::optional<QString>& url) {
        // Counted down before the result is looked at, so a failed upload does not stay pending.
        --m_uploads;
        if (!url || !m_document) {
            return;
        }
        emit focusRequested();
        // Read when the answer arrives, not when the upload starts: the picture goes where the
        // cursor is by then.
        QTextCursor cursor = m_cursor;
        // The selection is dropped first, so the picture is inserted beside the selected text and
        // does not replace it.
        cursor.clearSelection();
        ImageAttributes image;
        image.src = stripImageToken(*url);
        insertImage(cursor, image);
        m_cursor = cursor;
        showCursor();
    });
}

QString EditorController::linkAt(int position) const {
    if (!m_document) {
        return {};
    }
    const QTextBlock block = m_document->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // A fragment contains its first position but not the one after its last character: for a
        // link from 4 to 9, positions 4 to 8 give the address and 9 does not.
        if (fragment.contains(position)) {
            return linkHref(fragment.charFormat());
        }
    }
    return {};
}

} // namespace veltan::publications
