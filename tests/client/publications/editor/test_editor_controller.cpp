// The editor through its controller, as the editing area drives it: toolbar commands and their
// marks, typing shortcuts, automatic links, code-block keys, paste, undo steps, code colours.
#include "CodeHighlighter.h"
#include "EditorCommands.h"
#include "EditorController.h"
#include "EditorDecorations.h"
#include "ManualScheduler.h"
#include "QtPrinters.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace veltan::publications;

using veltan::highlighting::CodeHighlighter;
using veltan::highlighting::HighlightResult;
using veltan::highlighting::HighlightSpan;

namespace {

using Command = EditorToolbar::Command;

// The expected HTML is compared as one exact string, so these opening tags must match the saved
// markup down to class names and attribute order. A difference in one of them fails the list,
// quote, code or link cases together.
const QString ul = QStringLiteral("<ul class=\"list-disc ml-7.5\">");
// Left without its closing bracket, because a start number may follow: a plain list continues with
// "><li>", while a list typed from three continues with " start=\"3\"><li>".
const QString ol = QStringLiteral("<ol class=\"list-decimal ml-7.5\"");
const QString quote = QStringLiteral("<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\">");
const QString pre = QStringLiteral("<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\">");
// Ends in a space and stays open, so that a case adds its own href and the bracket after it.
const QString a = QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" ");

// Answers only when the test says so, like the real engine on its thread.
class ScriptedHighlighter : public CodeHighlighter {
public:
    // One recorded request. Keeping the ticket beside the code lets a test answer an older request
    // after a newer one has been made.
    struct Asked {
        quint64 ticket;
        QString code;
        QString language;
    };
    // Tickets count up from 1. The counter is raised before it is stored, so the recorded ticket
    // and the returned one are the same number. Nothing is emitted here, which leaves the text
    // uncoloured until answer() is called.
    quint64 request(const QString& code, const QString& language) override {
        asked.append({++m_last, code, language});
        return m_last;
    }
    // Emits the result directly from the test, so the colours can be checked on the next line
    // without waiting. The ticket is passed on as given, and this lets a test deliver an answer
    // that is already out of date.
    void answer(quint64 ticket, QList<HighlightSpan> spans) {
        emit finished(ticket, HighlightResult{QStringLiteral("cpp"), 5, std::move(spans)});
    }
    // Grows by one for each request and is not cleared, so its size also proves that a change
    // asked for no new colours.
    QList<Asked> asked;

private:
    quint64 m_last = 0;
};

// The shared fixture: a controller attached to a real QTextDocument, with time and highlighting in
// the hands of the test. There is no text item here, so a key that the controller leaves alone
// changes nothing unless the test edits the document itself.
class Editor : public testing::Test {
protected:
    // The clock, the highlighter, the kind and the content are set before attach(), which brings
    // the controller and the document together. The edits are recorded from before attach(), so a
    // test that finds the list empty after opening also proves that loading is not reported as an
    // edit.
    void open(const QString& html = {}, const QString& kind = QStringLiteral("news")) {
        editor.setClock(&clock);
        editor.setHighlighter(&highlighter);
        editor.setKind(kind);
        editor.setInitialContent(html);
        QObject::connect(&editor, &EditorController::contentEdited,
                         [this](const QString& html) { edits.append(html); });
        editor.attach(&document);
    }
    // Sends the letters one at a time, because the shortcuts and links react to the letter that
    // completes them. The clock moves by 20 before each letter, close enough for a run to stay one
    // undo step; a longer pause must be added by the test.
    void type(const QString& text) {
        for (const QChar c : text) {
            clock.advance(20);
            editor.typeText(QString(c));
        }
    }
    // Drops the result of handleKey(). Tests that care whether the controller took the key or left
    // it to the view call handleKey() themselves.
    void press(int key, int modifiers = Qt::NoModifier) {
        clock.advance(20);
        editor.handleKey(key, modifiers, QString());
    }
    void select(int anchor, int position) { editor.setSelection(anchor, position); }
    // characterCount() includes the separator that ends the last block, so the last valid cursor
    // position is one less. An empty document has a count of 1, which gives the selection 0 to 0.
    void selectAll() { select(0, document.characterCount() - 1); }
    void run(Command command) { editor.runCommand(int(command)); }
    QString html() const { return editor.html(); }
    bool active(Command command) const {
        // html() and active() are const so that they read as plain queries in the checks; the cast
        // is needed because toolbar() is called here on a non-const controller.
        return const_cast<EditorController&>(editor).toolbar()->isActive(command);
    }

    ManualScheduler clock;
    ScriptedHighlighter highlighter;
    QTextDocument document;
    // The controller is given the addresses of the clock, the highlighter and the document.
    // Declared after them, it is destroyed before them.
    EditorController editor;
    // The HTML of each reported change, oldest first. Its size counts the changes, and its last
    // entry is what a listener would have saved.
    QStringList edits;
};

// A separator is folded into the icon name as " |", so one list comparison covers both the order
// of the buttons and the ends of the groups. The labels are checked only for not being empty.
TEST_F(Editor, ToolbarHasFourteenButtonsInOrderWithSeparators) {
    EditorToolbar toolbar;
    QStringList seen;
    for (const auto& button : toolbar.buttons()) {
        seen.append(button.icon + (button.separatorAfter ? QStringLiteral(" |") : QString()));
        EXPECT_FALSE(button.label.isEmpty());
    }
    EXPECT_EQ(seen, QStringList({"text-b", "text-italic", "text-underline", "text-strikethrough |",
                                 "list-bullets", "list-numbers |", "text-align-left",
                                 "text-align-center", "text-align-right |", "image |", "quotes",
                                 "code |", "arrow-arc-left", "arrow-arc-right"}));
}

TEST_F(Editor, EmptyEditorShowsThePlaceholderOfItsKindAndZeroCounts) {
    open();
    EXPECT_TRUE(editor.empty());
    EXPECT_EQ(editor.placeholderText(), QStringLiteral("Введите содержимое новости"));
    EXPECT_EQ(editor.counterText(), QStringLiteral("0 слов, 0 символов"));
    editor.setKind(QStringLiteral("article"));
    EXPECT_EQ(editor.placeholderText(), QStringLiteral("Введите содержимое статьи"));

    // Six letters, a space and three letters give 10 symbols in 2 words, so spaces count as
    // symbols. Each letter is a change of its own, hence the 10 recorded edits below.
    type(QStringLiteral("Привет мир"));
    EXPECT_FALSE(editor.empty());
    EXPECT_EQ(editor.counterText(), QStringLiteral("2 слов, 10 символов"));
    EXPECT_EQ(edits.last(), QStringLiteral("<p>Привет мир</p>"));
    EXPECT_EQ(edits.size(), 10) << "the change action runs after every change";

    selectAll();
    press(Qt::Key_Backspace); // the text item deletes; here the cursor does it
    // This cursor changes the document without going through the controller. The edit is still
    // reported, so the controller has to follow the document itself and not just its own methods.
    // Removing everything leaves one empty paragraph, not an empty string.
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    EXPECT_EQ(edits.last(), QStringLiteral("<p></p>"));
    EXPECT_TRUE(editor.empty());
}

// A toolbar command and the bare name of the element it should write; the tests build the opening
// and closing tags from that name.
struct MarkCase {
    Command command;
    const char* element;
};

// Combines the editor fixture with a parameter, so each mark runs through both tests with a fresh
// document and controller.
class Marks : public Editor, public testing::WithParamInterface<MarkCase> {};

// Covers the two ways a mark is used. With "abc" selected, the command changes the text at once.
// At position 7, the end of "abc def", there is nothing to change, so the choice is kept for the
// next typed letter. Taking the mark off "abc" afterwards must leave the marked "x" alone.
TEST_P(Marks, ToggleOnTheSelectionAndForTheNextLetters) {
    const QString tag = QString::fromLatin1(GetParam().element);
    open(QStringLiteral("<p>abc def</p>"));
    select(0, 3);
    run(GetParam().command);
    EXPECT_EQ(html(), "<p><" + tag + ">abc</" + tag + "> def</p>");
    EXPECT_TRUE(active(GetParam().command));

    select(7, 7);
    run(GetParam().command);
    EXPECT_TRUE(active(GetParam().command)) << "chosen for the next letters";
    type(QStringLiteral("x"));
    EXPECT_EQ(html(), "<p><" + tag + ">abc</" + tag + "> def<" + tag + ">x</" + tag + "></p>");

    select(0, 3);
    run(GetParam().command);
    EXPECT_EQ(html(), "<p>abc def<" + tag + ">x</" + tag + "></p>");
}

// A choice made without a selection must survive a new paragraph in both states. Off after "a"
// keeps "b" plain on the next line. On at an empty line stays on through Shift+Enter and Enter, so
// "c" and "d" are both marked, while the break typed before "c" stands outside the element.
TEST_P(Marks, ChoiceForTheNextLettersHoldsAcrossEnter) {
    const QString tag = QString::fromLatin1(GetParam().element);
    const QString on = "<" + tag + ">", off = "</" + tag + ">";
    open();
    run(GetParam().command);
    type(QStringLiteral("a"));
    run(GetParam().command); // switched off after "a"
    press(Qt::Key_Return);
    EXPECT_FALSE(active(GetParam().command));
    type(QStringLiteral("b"));
    EXPECT_EQ(html(), "<p>" + on + "a" + off + "</p><p>b</p>");

    press(Qt::Key_Return);
    run(GetParam().command); // switched on at the start of an empty line
    press(Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("c"));
    press(Qt::Key_Return);
    type(QStringLiteral("d"));
    EXPECT_EQ(html(), "<p>" + on + "a" + off + "</p><p>b</p><p><br>" + on + "c" + off + "</p><p>" +
                          on + "d" + off + "</p>");
}

INSTANTIATE_TEST_SUITE_P(Toolbar, Marks,
                         testing::Values(MarkCase{Command::Bold, "strong"},
                                         MarkCase{Command::Italic, "em"},
                                         MarkCase{Command::Underline, "u"},
                                         MarkCase{Command::Strike, "s"}));

// The marks shown are a stored state, recomputed on a change of the text and when the focus comes
// or goes. So position 1, in plain text, still shows bold until the "x" is typed. That letter
// makes the text "axb cd", whose end is 6, and losing the focus there turns bold on again.
TEST_F(Editor, ActiveMarksFollowChangesAndFocusButNotCursorMoves) {
    open(QStringLiteral("<p>ab <strong>cd</strong></p>"));
    EXPECT_FALSE(active(Command::Bold));
    select(5, 5);
    EXPECT_FALSE(active(Command::Bold)) << "moving the cursor alone recomputes nothing";
    editor.setFocused(true);
    EXPECT_TRUE(active(Command::Bold));
    select(1, 1);
    EXPECT_TRUE(active(Command::Bold));
    type(QStringLiteral("x"));
    EXPECT_FALSE(active(Command::Bold));
    select(6, 6);
    editor.setFocused(false);
    EXPECT_TRUE(active(Command::Bold));
}

// One command applied to one piece of HTML. An empty shownActive means that the button's state is
// not checked, not that the button should be off. The name also becomes part of the test name, so
// it must be unique within its suite and use only letters, digits and underscores.
struct BlockCase {
    const char* name;
    QString before;
    Command command;
    QString after;
    std::optional<Command> shownActive;
};

// GoogleTest finds this overload by the type's namespace and prints the case name in messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockCommands : public Editor, public testing::WithParamInterface<BlockCase> {};

// The selection covers one character, yet the command works on the whole block. A single recorded
// edit is part of the rule: turning bullets into numbers, for example, must not report a state in
// between. In the code cases the bold of "a" is lost on the way in, as a code block keeps plain
// text.
TEST_P(BlockCommands, ChangeTheBlocksOfTheSelection) {
    open(GetParam().before);
    select(0, 1);
    run(GetParam().command);
    EXPECT_EQ(html(), GetParam().after);
    EXPECT_EQ(edits.size(), 1);
    if (GetParam().shownActive) {
        EXPECT_TRUE(active(*GetParam().shownActive));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Toolbar, BlockCommands,
    testing::Values(BlockCase{"bullet", "<p>a</p>", Command::BulletList,
                              ul + "<li><p>a</p></li></ul>", Command::BulletList},
                    BlockCase{"numbered", "<p>a</p>", Command::NumberedList,
                              ol + "><li><p>a</p></li></ol>", Command::NumberedList},
                    BlockCase{"bulletOff", ul + "<li><p>a</p></li></ul>", Command::BulletList,
                              "<p>a</p>", std::nullopt},
                    BlockCase{"bulletToNumbered", ul + "<li><p>a</p></li></ul>",
                              Command::NumberedList, ol + "><li><p>a</p></li></ol>",
                              Command::NumberedList},
                    BlockCase{"left", "<p>a</p>", Command::AlignLeft,
                              "<p style=\"text-align: left\">a</p>", Command::AlignLeft},
                    BlockCase{"center", "<h2>a</h2>", Command::AlignCenter,
                              "<h2 style=\"text-align: center\">a</h2>", Command::AlignCenter},
                    BlockCase{"right", "<p style=\"text-align: center\">a</p>", Command::AlignRight,
                              "<p style=\"text-align: right\">a</p>", Command::AlignRight},
                    BlockCase{"quote", "<p>a</p>", Command::Quote, quote + "<p>a</p></blockquote>",
                              std::nullopt},
                    BlockCase{"quoteOff", quote + "<p>a</p></blockquote>", Command::Quote,
                              "<p>a</p>", std::nullopt},
                    BlockCase{"code", "<p><strong>a</strong>b</p>", Command::CodeBlock,
                              pre + "<code>ab</code></pre>", std::nullopt},
                    BlockCase{"codeOff", pre + "<code>ab</code></pre>", Command::CodeBlock,
                              "<p>ab</p>", std::nullopt}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// The keys reach the document: each shortcut on a selected paragraph changes what it should.
TEST_F(Editor, ShortcutKeysChangeTheSelectedText) {
    // The modifiers are an int, as handleKey() takes them, so several can be combined in one
    // field.
    struct Case {
        int key;
        int modifiers;
        const char* expected;
    };
    const int ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {Qt::Key_B, ctrl, "<p><strong>ab</strong></p>"},
        {Qt::Key_E, ctrl, "<p><code>ab</code></p>"},
        {Qt::Key_2, ctrl | Qt::AltModifier, "<h2>ab</h2>"},
        {Qt::Key_J, ctrl | Qt::ShiftModifier, "<p style=\"text-align: justify\">ab</p>"},
        {Qt::Key_X, ctrl, "<p>ab</p>"}, // the text item's cut, not the editor's
    };
    // Each case has its own document and controller, so an earlier shortcut can leave neither text
    // nor marks behind. The document is declared first and therefore outlives the controller
    // attached to it. For the cut keys the unchanged text is the expected result, since no text
    // item is there to do the cutting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        QTextDocument fresh;
        EditorController each;
        each.setHighlighter(&highlighter);
        each.setInitialContent(QStringLiteral("<p>ab</p>"));
        each.attach(&fresh);
        each.setSelection(0, 2);
        each.handleKey(c.key, c.modifiers, QString());
        EXPECT_EQ(each.html(), QString::fromUtf8(c.expected));
    }
}

// A paragraph without a text-align style looks left-aligned, but the button stands for the stored
// style. Setting the focus first makes the toolbar recompute, so the check does not merely read a
// state that was never filled in.
TEST_F(Editor, AlignedLeftIsActiveOnlyWhenChosen) {
    open(QStringLiteral("<p>a</p>"));
    editor.setFocused(true);
    EXPECT_FALSE(active(Command::AlignLeft));
}

// The text goes in through type(), so a line end in it reaches typeText() as a letter and not
// handleKey() as a key.
struct TypedCase {
    const char* name;
    QString typed; // "\n" is Enter
    QString html;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypingShortcutsInEditor : public Editor, public testing::WithParamInterface<TypedCase> {};

// A marker works when its last letter arrives: the space after "3." starts a list at 3, the space
// or Enter after the code fence closes the language name, and the third dash gives a rule with an
// empty paragraph for what follows. The same sign in the middle of a line stays text.
TEST_P(TypingShortcutsInEditor, TurnWhatWasTypedIntoBlocksAndMarks) {
    open();
    type(GetParam().typed);
    EXPECT_EQ(html(), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypingShortcutsInEditor,
    testing::Values(
        TypedCase{"heading1", "# Заголовок", "<h1>Заголовок</h1>"},
        TypedCase{"heading3", "### Раздел", "<h3>Раздел</h3>"},
        TypedCase{"headingThenParagraph", "## А\nб", "<h2>А</h2><p>б</p>"},
        TypedCase{"quote", "> мысль", quote + "<p>мысль</p></blockquote>"},
        TypedCase{"bullet", "- один\nдва", ul + "<li><p>один</p></li><li><p>два</p></li></ul>"},
        TypedCase{"bulletLeftByEmptyItem", "* один\n\nтекст",
                  ul + "<li><p>один</p></li></ul><p>текст</p>"},
        TypedCase{"numberedFromThree", "3. пункт", ol + " start=\"3\"><li><p>пункт</p></li></ol>"},
        TypedCase{"codeWithLanguage", "```js x = 1",
                  pre + "<code class=\"language-js\">x = 1</code></pre>"},
        TypedCase{"codeByEnter", "```python\nprint(1)\nx",
                  pre + "<code class=\"language-python\">print(1)\nx</code></pre>"},
        TypedCase{"rule", "---", "<hr><p></p>"},
        TypedCase{"ruleThenText", "---текст", "<hr><p>текст</p>"},
        TypedCase{"inlineCode", "вызов `f()` готов", "<p>вызов <code>f()</code> готов</p>"},
        TypedCase{"hardBreakIsShiftEnter", "a", "<p>a</p>"},
        TypedCase{"noShortcutMidText", "текст # не заголовок", "<p>текст # не заголовок</p>"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Both letters stay in one paragraph with a break between them, where a plain Enter would start a
// second paragraph.
TEST_F(Editor, ShiftEnterIsAHardLineBreak) {
    open();
    type(QStringLiteral("a"));
    press(Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("b"));
    EXPECT_EQ(html(), QStringLiteral("<p>a<br>b</p>"));
}

// What is typed and the whole HTML afterwards, so a case also fixes which letters stay outside the
// link.
struct AutolinkCase {
    const char* name;
    QString typed;
    QString html;
};

void PrintTo(const AutolinkCase& c, std::ostream* out) {
    *out << c.name;
}

class Autolink : public Editor, public testing::WithParamInterface<AutolinkCase> {};

TEST_P(Autolink, LinksAddressesWhenTheWordEnds) {
    open();
    type(GetParam().typed);
    EXPECT_EQ(html(), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, Autolink,
    testing::Values(
        AutolinkCase{"bareHost", "см veltan.ru далее",
                     "<p>см " + a + "href=\"http://veltan.ru\">veltan.ru</a> далее</p>"},
        AutolinkCase{"secure", "https://veltan.ru/a?b=1 ",
                     "<p>" + a +
                         "href=\"https://veltan.ru/a?b=1\">https://veltan.ru/a?b=1</a> </p>"},
        AutolinkCase{"mail", "mailto:hr@veltan.ru\nx",
                     "<p>" + a +
                         "href=\"mailto:hr@veltan.ru\">mailto:hr@veltan.ru</a></p><p>x</p>"},
        AutolinkCase{"phone", "tel:+74951234567 ",
                     "<p>" + a + "href=\"tel:+74951234567\">tel:+74951234567</a> </p>"},
        AutolinkCase{"script", "javascript:alert(1) ", "<p>javascript:alert(1) </p>"},
        AutolinkCase{"file", "file:///etc/passwd ", "<p>file:///etc/passwd </p>"},
        AutolinkCase{"unfinished", "veltan.ru", "<p>veltan.ru</p>"},
        AutolinkCase{"inCode", "``` veltan.ru ", pre + "<code>veltan.ru </code></pre>"}),
    [](const testing::TestParamInfo<AutolinkCase>& info) { return std::string(info.param.name); });

// Each code line is a block of its own, and the separator between blocks takes one position: "a"
// is at 0, "b" at 2, "c" at 4. The positions below shift as spaces come and go. A true result
// means that the key was used up, so the view must not also move the focus.
TEST_F(Editor, TabAndShiftTabIndentCodeLines) {
    open(pre + "<code>a\nb\nc</code></pre><p>x</p>");
    select(0, 3); // "a\nb"
    EXPECT_TRUE(editor.handleKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    EXPECT_EQ(html(), pre + "<code>    a\n    b\nc</code></pre><p>x</p>");
    // Two lines of five characters with their separators fill positions 0 to 11, which puts "c" at
    // 12.
    select(12, 12); // before "c": four spaces at the cursor
    press(Qt::Key_Tab);
    EXPECT_EQ(html(), pre + "<code>    a\n    b\n    c</code></pre><p>x</p>");
    // Position 9 lies inside the second line, which starts at 6. A line that is only partly
    // selected still loses its whole indent.
    select(0, 9);
    EXPECT_TRUE(editor.handleKey(Qt::Key_Backtab, Qt::ShiftModifier, QString()));
    EXPECT_EQ(html(), pre + "<code>a\nb\n    c</code></pre><p>x</p>");
    // The third line now starts at 4 and has four spaces, so 8 is just before "c". Shift+Tab takes
    // the indent from the start of the line, wherever the cursor stands in it.
    select(8, 8);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(html(), pre + "<code>a\nb\nc</code></pre><p>x</p>");

    select(6, 6); // in the paragraph: Tab keeps its meaning (the view moves the focus)
    EXPECT_FALSE(editor.handleKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    EXPECT_FALSE(editor.handleKey(Qt::Key_Backtab, Qt::ShiftModifier, QString()));
}

// The text of every code line, and whether all of it is in the monospaced face.
QStringList codeFaces(const QTextDocument& document) {
    QStringList faces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!EditorCommands::isCode(block)) {
            continue;
        }
        // Starts as true, so an empty code line, which has no fragments, counts as monospaced. One
        // fragment without the face is enough to make the line "plain".
        bool mono = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            mono = mono && it.fragment().charFormat().fontFamilies().toStringList().contains(
                               QStringLiteral("monospace"));
        }
        faces.append(block.text() + (mono ? "=mono" : "=plain"));
    }
    return faces;
}

// Text can enter code by typing, by Tab, by pasting, through a shortcut and past the controller.
// Each way must give it the monospaced face, or a line would show two fonts.
TEST_F(Editor, CodeIsMonospaceAsItIsTyped) {
    open(QStringLiteral("<p>x</p>") + pre + "<code>ab\ncd</code></pre>");
    EXPECT_EQ(codeFaces(document), QStringList({"ab=mono", "cd=mono"}));
    select(4, 4); // the end of the first code line
    type(QStringLiteral("1"));
    EXPECT_EQ(codeFaces(document), QStringList({"ab1=mono", "cd=mono"}));
    press(Qt::Key_Tab);
    // The cursor stands after the four spaces from Tab, so "p" ends that line and "q" becomes a
    // code line of its own before "cd".
    editor.pasteContent(QString(), QStringLiteral("p\nq"));
    EXPECT_EQ(codeFaces(document), QStringList({"ab1    p=mono", "q=mono", "cd=mono"}));

    // The pause closes the current undo step, so that the changes below do not merge with the
    // typing above.
    clock.advance(1000);
    select(1, 1);
    press(Qt::Key_Return);
    type(QStringLiteral("``` y")); // a new code block, typed into without Enter
    // The new block lies directly above the old one, yet they remain two code blocks. Being
    // neighbours is not enough to join them.
    EXPECT_EQ(html(), "<p>x</p>" + pre + "<code>y</code></pre>" + pre +
                          "<code>ab1    p\nq\ncd</code></pre>");
    EXPECT_EQ(codeFaces(document).first(), QStringLiteral("y=mono"));

    // Text the text item puts in by itself (an input method) gets the face in the same step.
    clock.advance(1000);
    QTextCursor item(&document);
    // Block 1 is the line "y", so one past its start is just behind the letter. The empty format
    // given to insertText() makes sure that the face is not simply inherited from "y".
    item.setPosition(document.findBlockByNumber(1).position() + 1);
    item.insertText(QStringLiteral("z"), QTextCharFormat());
    EXPECT_EQ(codeFaces(document).first(), QStringLiteral("yz=mono"));
    // One undo takes back both the letter and the face added to it. Were the face a step of its
    // own, this undo would leave the "z" in place.
    editor.undo();
    EXPECT_EQ(html(), "<p>x</p>" + pre + "<code>y</code></pre>" + pre +
                          "<code>ab1    p\nq\ncd</code></pre>");
}

// The first two Enters add empty lines, as code may need them. The third, pressed on an empty line
// after another at the end of the block, removes both and opens a paragraph below, so "x" is left
// without trailing lines.
TEST_F(Editor, ThreeEntersAtTheEndLeaveACodeBlock) {
    open(pre + "<code>x</code></pre>");
    select(1, 1);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(html(), pre + "<code>x\n\n</code></pre>");
    press(Qt::Key_Return);
    EXPECT_EQ(html(), pre + "<code>x</code></pre><p></p>");
    type(QStringLiteral("y"));
    EXPECT_EQ(html(), pre + "<code>x</code></pre><p>y</p>");
}

// With "a" at 0 and its separator at 1, position 2 is the start of the last line; the cursor need
// not be at its end. Nothing follows the block, so Down has to create the paragraph that the "z"
// goes into.
TEST_F(Editor, DownArrowOnTheLastLineLeavesACodeBlock) {
    open(pre + "<code>a\nb</code></pre>");
    select(0, 0);
    EXPECT_FALSE(editor.handleKey(Qt::Key_Down, Qt::NoModifier, QString()))
        << "not on the last line: the cursor just moves down";
    select(2, 2);
    EXPECT_TRUE(editor.handleKey(Qt::Key_Down, Qt::NoModifier, QString()));
    type(QStringLiteral("z"));
    EXPECT_EQ(html(), pre + "<code>a\nb</code></pre><p>z</p>");
}

// Reads the formats laid over the text by its layout. They are separate from the character formats
// stored in the document, which is how colours can be shown without becoming part of the content.
QList<QTextLayout::FormatRange> paintedFormats(const QTextDocument& document, int block) {
    return document.findBlockByNumber(block).layout()->formats();
}

// Top and bottom margins of every block, as "top/bottom" in order.
QStringList marginsOf(const QTextDocument& document) {
    QStringList margins;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        margins.append(QStringLiteral("%1/%2")
                           .arg(block.blockFormat().topMargin())
                           .arg(block.blockFormat().bottomMargin()));
    }
    return margins;
}

// The margins depend on a line's place in its block, so each split or join must set them again.
// Position 3 is between "a" and "b"; Enter and Shift+Enter both split there, as a code block has
// no breaks within a line.
TEST_F(Editor, CodeLinesSplitAndJoinAsOneCodeBlockWithItsPaddingAroundIt) {
    open(QStringLiteral("<p>x</p>") + pre + "<code>ab</code></pre>");
    select(3, 3);
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(html(), "<p>x</p>" + pre + "<code>a\n\nb</code></pre>");
    // Spacing and padding above the first line, padding below the last, none between lines.
    EXPECT_EQ(marginsOf(document), QStringList({"0/0", "20/0", "0/0", "0/10"}));

    // The text item deletes by itself; the lines' margins follow in the same undo step.
    QTextCursor item(&document);
    // Deleting the character before a block's start removes the separator and joins the two
    // blocks. Here the empty line disappears and "b" remains the last line with its bottom
    // padding.
    item.setPosition(document.lastBlock().position());
    item.deletePreviousChar();
    EXPECT_EQ(marginsOf(document), QStringList({"0/0", "20/0", "0/10"}));
    clock.advance(1000);
    item.setPosition(document.findBlockByNumber(1).position());
    item.deletePreviousChar(); // the first line joins the paragraph; the next one starts the code
    EXPECT_EQ(html(), "<p>xa</p>" + pre + "<code>b</code></pre>");
    // The single line left is both first and last, so it carries the 20 above and the 10 below.
    EXPECT_EQ(marginsOf(document), QStringList({"0/0", "20/10"}));
    // The pause before the second deletion keeps the first one in an earlier step. This undo
    // therefore brings back the line "a" and both margins, but not the empty line.
    editor.undo();
    EXPECT_EQ(html(), "<p>x</p>" + pre + "<code>a\nb</code></pre>");
    EXPECT_EQ(marginsOf(document), QStringList({"0/0", "20/0", "0/10"}));
}

// Where a code block starts is kept with its first line. When that line is taken away, the next
// one must take over the role, or it would run into any code that later comes to stand above it.
TEST_F(Editor, ALineLeftAloneStartsCodeForGoodAndIsColouredAsSuch) {
    open(pre + "<code>k</code></pre><p>x</p>" + pre + "<code>a\nb</code></pre>");
    // One request for each code block, not for each line: "k" is the first and "a\nb" the second.
    ASSERT_EQ(highlighter.asked.size(), 2);
    QTextCursor item(&document);
    item.setPosition(document.findBlockByNumber(2).position());
    item.deletePreviousChar(); // "a" joins the paragraph
    EXPECT_EQ(html(), pre + "<code>k</code></pre><p>xa</p>" + pre + "<code>b</code></pre>");
    ASSERT_EQ(highlighter.asked.size(), 3) << "the line left alone is code of its own now";
    EXPECT_EQ(highlighter.asked.last().code, QStringLiteral("b"));

    clock.advance(1000);
    item.setPosition(document.findBlockByNumber(1).position());
    item.deletePreviousChar(); // the paragraph joins the code above; "b" stays a code block
    // The two code blocks are neighbours now. Had "b" not become a start of its own, the result
    // would be one block with the lines "kxa" and "b".
    EXPECT_EQ(html(), pre + "<code>kxa</code></pre>" + pre + "<code>b</code></pre>");
}

// The lines of a code block are separate blocks in the document but one thing to the user. A
// command given on any of them must take them all, or the code would be torn into several items or
// quotes.
TEST_F(Editor, BlockCommandsTakeTheWholeCodeBlock) {
    open(QStringLiteral("<p>a<br>b</p><p>c</p>"));
    select(0, 1);
    run(Command::CodeBlock);
    EXPECT_EQ(html(), pre + "<code>a\nb</code></pre><p>c</p>") << "a hard break is a code line";
    EXPECT_EQ(document.blockCount(), 3);

    select(3, 3); // on the second line
    run(Command::BulletList);
    EXPECT_EQ(html(), ul + "<li>" + pre + "<code>a\nb</code></pre></li></ul><p>c</p>")
        << "one item for all the lines";
    // Quote goes around the list, and the second bullet command then removes the list from inside
    // it. The code comes through both unchanged, and switching it off at the end turns its line
    // end back into the original hard break.
    run(Command::Quote);
    run(Command::BulletList);
    EXPECT_EQ(html(), quote + pre + "<code>a\nb</code></pre></blockquote><p>c</p>");
    run(Command::Quote);
    run(Command::CodeBlock);
    EXPECT_EQ(html(), QStringLiteral("<p>a<br>b</p><p>c</p>"));
}

// The highlighter sees the whole code joined by line ends, while colours are painted line by line.
// The lines start at offsets 0, 5 and 10. The comment span from 0 to 8 is therefore cut into four
// characters on each of the first two lines, and "int" at 10 becomes offset 0 of the third.
TEST_F(Editor, CodeColoursAreCutAtTheLinesAndOnlyChangedLinesRepainted) {
    open(pre + "<code class=\"language-cpp\">/* a\nb */\nint x;</code></pre>");
    ASSERT_EQ(highlighter.asked.size(), 1);
    EXPECT_EQ(highlighter.asked[0].code, QStringLiteral("/* a\nb */\nint x;"));
    highlighter.answer(highlighter.asked[0].ticket,
                       {{0, 9, QStringLiteral("comment")}, {10, 3, QStringLiteral("type")}});
    // Gives the start and length when a line has exactly one format, otherwise -1 and the number
    // of formats, so that a failed comparison tells how many there were.
    const auto range = [&](int block) {
        const auto formats = paintedFormats(document, block);
        return formats.size() == 1 ? std::make_pair(formats[0].start, formats[0].length)
                                   : std::make_pair(-1, int(formats.size()));
    };
    EXPECT_EQ(range(0), std::make_pair(0, 4));
    EXPECT_EQ(range(1), std::make_pair(0, 4));
    EXPECT_EQ(range(2), std::make_pair(0, 3));

    // Sixteen is the end of "int x;", which starts at 10. Only the third line changes, and the new
    // span at 16 gives it two formats.
    select(16, 16);
    type(QStringLiteral("1"));
    ASSERT_EQ(highlighter.asked.size(), 2);
    EXPECT_EQ(highlighter.asked[1].code, QStringLiteral("/* a\nb */\nint x;1"));
    // A probe: colours taken off the first two lines come back only if they are painted again.
    document.findBlockByNumber(0).layout()->clearFormats();
    document.findBlockByNumber(1).layout()->clearFormats();
    highlighter.answer(highlighter.asked[1].ticket, {{0, 9, QStringLiteral("comment")},
                                                     {10, 3, QStringLiteral("type")},
                                                     {16, 1, QStringLiteral("number")}});
    EXPECT_TRUE(paintedFormats(document, 0).isEmpty()) << "its colours stayed: not laid out";
    EXPECT_TRUE(paintedFormats(document, 1).isEmpty());
    EXPECT_EQ(paintedFormats(document, 2).size(), 2);
}

// The HTML and the plain text of one clipboard; a case may fill in both.
struct PasteCase {
    const char* name;
    QString html;
    QString text;
    QString result;
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

class Paste : public Editor, public testing::WithParamInterface<PasteCase> {};

// The brackets show where the pasted content begins and ends. Inline content joins the paragraph,
// while a picture or a code block splits it and leaves the brackets in paragraphs of their own.
// HTML is preferred when present. Scripts, event attributes and embedded image data are dropped; a
// link that is not accepted keeps its text.
TEST_P(Paste, GoesThroughTheContentParser) {
    open(QStringLiteral("<p>[]</p>"));
    select(1, 1);
    editor.pasteContent(GetParam().html, GetParam().text);
    EXPECT_EQ(html(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, Paste,
    testing::Values(
        PasteCase{"marks", "<b>жирный</b> <i>и</i>", "",
                  "<p>[<strong>жирный</strong> <em>и</em>]</p>"},
        PasteCase{"script", "x<script>alert(1)</script><img src=x onerror=alert(1)>", "",
                  "<p>[x</p><img src=\"x\"><p>]</p>"},
        PasteCase{"dataImage", "a<img src=\"data:image/png;base64,iVBORw0KGgo=\">b", "",
                  "<p>[ab]</p>"},
        PasteCase{"scriptLink", "<a href=\"javascript:alert(1)\">x</a>", "", "<p>[x]</p>"},
        PasteCase{"foreignLink", "<a href=\"file:///etc/passwd\">x</a>", "", "<p>[x]</p>"},
        PasteCase{"keptLink", "<a href=\"https://veltan.ru\">x</a>", "",
                  "<p>[" + a + "href=\"https://veltan.ru\">x</a>]</p>"},
        PasteCase{"plainAddress", "", "см. veltan.ru",
                  "<p>[см. " + a + "href=\"http://veltan.ru\">veltan.ru</a>]</p>"},
        PasteCase{"plainLines", "", "a\nb", "<p>[a</p><p>b]</p>"},
        PasteCase{"codeBlock", "<pre><code>a\nb</code></pre>", "a\nb",
                  "<p>[</p>" + pre + "<code>a\nb</code></pre><p>]</p>"}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// The text holds a carriage return, a carriage return with line feed, a paragraph separator and a
// line separator. The pair counts as one break, so four breaks give five lines, each a block of
// its own.
TEST_F(Editor, PastedLineBreaksOfEveryKindAreLinesOfTheCode) {
    open(pre + "<code></code></pre>");
    editor.pasteContent(QString(), QString::fromUtf8("a\rb\r\nc\u2029d\u2028e"));
    EXPECT_EQ(html(), pre + "<code>a\nb\nc\nd\ne</code></pre>");
    EXPECT_EQ(document.blockCount(), 5);
}

// Inside code the plain text is taken even though HTML is offered, the reverse of pasting into a
// paragraph. The address in it stays text as well.
TEST_F(Editor, PastedTextInCodeKeepsItsLineBreaks) {
    open(pre + "<code></code></pre>");
    editor.pasteContent(QStringLiteral("<b>x</b>"), QStringLiteral("int a;\nint b; veltan.ru"));
    EXPECT_EQ(html(), pre + "<code>int a;\nint b; veltan.ru</code></pre>");
}

// Letters 20 apart form one step. The pause of 600, plus the 20 from type(), separates "de" from
// "abc", so the first undo removes two letters and the second removes three.
TEST_F(Editor, QuickTypingIsOneUndoStepAndAPauseStartsAnother) {
    open();
    type(QStringLiteral("abc"));
    clock.advance(600);
    type(QStringLiteral("de"));
    editor.undo();
    EXPECT_EQ(html(), QStringLiteral("<p>abc</p>"));
    editor.undo();
    EXPECT_EQ(html(), QStringLiteral("<p></p>"));
    editor.redo();
    EXPECT_EQ(html(), QStringLiteral("<p>abc</p>"));
    EXPECT_EQ(edits.last(), QStringLiteral("<p>abc</p>")) << "undo and redo are changes too";
}

// The "z" comes only 20 after the "d", so it is the jump to another place and not the time that
// starts a new step. The formatting command is a step of its own too, and undoing it leaves the
// typed "d" for the next undo.
TEST_F(Editor, AChangeElsewhereIsItsOwnUndoStep) {
    open(QStringLiteral("<p>abc</p>"));
    select(3, 3);
    type(QStringLiteral("d"));
    select(0, 0);
    type(QStringLiteral("z"));
    editor.undo();
    EXPECT_EQ(html(), QStringLiteral("<p>abcd</p>"));
    select(0, 3);
    run(Command::Bold);
    editor.undo();
    EXPECT_EQ(html(), QStringLiteral("<p>abcd</p>"));
    editor.undo();
    EXPECT_EQ(html(), QStringLiteral("<p>abc</p>"));
    editor.undo();
    EXPECT_EQ(html(), QStringLiteral("<p>abc</p>")) << "loading the content is not a step";
}

// The pauses make 120 steps of one letter each. Only the last 100 can be undone, so 20 letters
// remain, and the further undo calls change nothing.
TEST_F(Editor, UndoGoesBackAHundredStepsAtMost) {
    open();
    for (int i = 0; i < 120; ++i) {
        clock.advance(1000);
        type(QStringLiteral("x"));
    }
    for (int i = 0; i < 150; ++i) {
        editor.undo();
    }
    EXPECT_EQ(html(), "<p>" + QString(20, QLatin1Char('x')) + "</p>");
}

// Painting must leave three things alone: the saved HTML, the reported edits and the undo history.
// If it added a step, the undo at the end would only take the colours off.
TEST_F(Editor, CodeColoursArePaintedButNeverStoredOrUndone) {
    open(pre + "<code class=\"language-cpp\">int x;</code></pre>");
    ASSERT_EQ(highlighter.asked.size(), 1);
    EXPECT_EQ(highlighter.asked[0].code, QStringLiteral("int x;"));
    EXPECT_EQ(highlighter.asked[0].language, QStringLiteral("cpp"));

    highlighter.answer(highlighter.asked[0].ticket, {{0, 3, QStringLiteral("type")}});
    const auto formats = paintedFormats(document, 0);
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, 3);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(QStringLiteral("#F08D49")));
    EXPECT_EQ(html(), pre + "<code class=\"language-cpp\">int x;</code></pre>");
    EXPECT_TRUE(edits.isEmpty()) << "painting is no change of the content";
    editor.undo();
    EXPECT_EQ(html(), pre + "<code class=\"language-cpp\">int x;</code></pre>");
}

// The first answer was computed for "a", and its offsets may not fit "ab". The ticket tells the
// two requests apart, so the late answer paints nothing and the current one colours only the "b"
// at offset 1.
TEST_F(Editor, AnAnswerForCodeThatChangedMeanwhileIsDropped) {
    open(pre + "<code>a</code></pre><p>p</p>");
    ASSERT_EQ(highlighter.asked.size(), 1);
    EXPECT_EQ(highlighter.asked[0].language, QString()) << "no language: detect it";
    select(1, 1);
    type(QStringLiteral("b"));
    ASSERT_EQ(highlighter.asked.size(), 2);
    EXPECT_EQ(highlighter.asked[1].code, QStringLiteral("ab"));

    highlighter.answer(highlighter.asked[0].ticket, {{0, 1, QStringLiteral("keyword")}});
    EXPECT_TRUE(paintedFormats(document, 0).isEmpty());
    highlighter.answer(highlighter.asked[1].ticket, {{1, 1, QStringLiteral("keyword")}});
    ASSERT_EQ(paintedFormats(document, 0).size(), 1);
    EXPECT_EQ(paintedFormats(document, 0)[0].start, 1);

    select(5, 5);
    type(QStringLiteral("q"));
    EXPECT_EQ(highlighter.asked.size(), 2) << "a change outside code asks nothing";
}

// The decorations are given the document, not the controller, and so have to notice list changes
// from every source used here: a typed shortcut, a toolbar command and an undo.
TEST_F(Editor, ListMarkersFollowShortcutsToolbarAndUndo) {
    open();
    EditorDecorations decorations;
    decorations.setDocument(&document);
    const auto markers = [&] {
        QStringList seen;
        for (int block = 0; block < document.blockCount(); ++block) {
            // A block outside a list has an empty marker. That is what the last check expects,
            // after the bullet command on a bulleted list has turned the items back into
            // paragraphs.
            seen.append(decorations.decorations().markerOf(block));
        }
        return seen;
    };
    type(QStringLiteral("- один\nдва"));
    EXPECT_EQ(markers(), QStringList({"•", "•"}));
    clock.advance(1000); // a step of its own
    selectAll();
    run(Command::NumberedList);
    EXPECT_EQ(markers(), QStringList({"1.", "2."}));
    editor.undo();
    EXPECT_EQ(markers(), QStringList({"•", "•"}));
    selectAll();
    run(Command::BulletList);
    EXPECT_EQ(markers(), QStringList({"", ""}));
}

// Shared by the Backspace cases for lists and the Enter cases for quotes, where the position is
// the one at which Enter is pressed.
struct LiftCase {
    const char* name;
    QString before;
    int at; // where Backspace is pressed
    QString after;
};

void PrintTo(const LiftCase& c, std::ostream* out) {
    *out << c.name;
}

class BackspaceInList : public Editor, public testing::WithParamInterface<LiftCase> {};

TEST_P(BackspaceInList, AtTheStartOfAnItemLiftsItOutWithItsText) {
    open(GetParam().before);
    select(GetParam().at, GetParam().at);
    // The result is kept because it tells who acts. Where the HTML should not change, the
    // controller must return false, or the key would be used up and the text item would delete
    // nothing.
    const bool lifted = editor.handleKey(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(lifted, GetParam().after != GetParam().before) << "otherwise the text item deletes";
    EXPECT_EQ(html(), GetParam().after);
    editor.undo();
    EXPECT_EQ(html(), GetParam().before) << "one undo step";
}

// A suite apart from the Backspace one, so that each set of cases runs only against its own key.
class EnterInQuote : public Editor, public testing::WithParamInterface<LiftCase> {};

// An empty last line is lifted out of the innermost list or quote around it, one level at a time:
// an empty item in a quoted list leaves the list but stays in the quote. Elsewhere Enter just adds
// a line, even on an empty line in the middle of a quote.
TEST_P(EnterInQuote, OnAnEmptyLastLineLiftsThatLineOut) {
    open(GetParam().before);
    select(GetParam().at, GetParam().at);
    press(Qt::Key_Return);
    EXPECT_EQ(html(), GetParam().after);
    // The letter follows Enter without a pause and belongs to the same step, so one undo takes
    // back both and restores the quote as it was.
    type(QStringLiteral("z"));
    editor.undo();
    EXPECT_EQ(html(), GetParam().before) << "one undo step";
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, EnterInQuote,
    testing::Values(
        LiftCase{"emptyLastLine", quote + "<p>a</p><p></p></blockquote>", 2,
                 quote + "<p>a</p></blockquote><p></p>"},
        LiftCase{"onlyLine", quote + "<p></p></blockquote><p>b</p>", 0, "<p></p><p>b</p>"},
        LiftCase{"emptyLineInTheMiddle", quote + "<p>a</p><p></p><p>b</p></blockquote>", 2,
                 quote + "<p>a</p><p></p><p></p><p>b</p></blockquote>"},
        LiftCase{"lineWithText", quote + "<p>a</p></blockquote>", 1,
                 quote + "<p>a</p><p></p></blockquote>"},
        LiftCase{"emptyItemLeavesTheListFirst",
                 quote + ul + "<li><p>a</p></li><li><p></p></li></ul></blockquote>", 2,
                 quote + ul + "<li><p>a</p></li></ul><p></p></blockquote>"},
        LiftCase{"quoteInAnItem",
                 ul + "<li><p>a</p>" + quote + "<p>b</p><p></p></blockquote></li></ul>", 4,
                 ul + "<li><p>a</p>" + quote + "<p>b</p></blockquote><p></p></li></ul>"}),
    [](const testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

// The first Enter adds an empty line inside the quote. The second finds the cursor on that empty
// last line and moves it out, so the quote keeps no trailing paragraph.
TEST_F(Editor, TypedQuoteIsLeftWithEnterOnAnEmptyLine) {
    open();
    type(QStringLiteral("> мысль\n\nдалее"));
    EXPECT_EQ(html(), quote + "<p>мысль</p></blockquote><p>далее</p>");
}

// The items start at positions 0, 2 and 4. Lifting the one at 2 splits the list in two, and
// position 1, the end of "a", is not the start of an item. The string is built from the list tag
// above when the program starts, so it must stay below it in this file.
const QString abc = ul + "<li><p>a</p></li><li><p>b</p></li><li><p>c</p></li></ul>";

INSTANTIATE_TEST_SUITE_P(
    Lists, BackspaceInList,
    testing::Values(
        LiftCase{"firstItem", abc, 0, "<p>a</p>" + ul + "<li><p>b</p></li><li><p>c</p></li></ul>"},
        LiftCase{"middleItem", abc, 2,
                 ul + "<li><p>a</p></li></ul><p>b</p>" + ul + "<li><p>c</p></li></ul>"},
        LiftCase{"orderedInQuote",
                 quote + ol + "><li><p>a</p></li><li><p>b</p></li></ol></blockquote>", 2,
                 quote + ol + "><li><p>a</p></li></ol><p>b</p></blockquote>"},
        LiftCase{"nestedItem",
                 ul + "<li><p>a</p>" + ul + "<li><p>b</p></li><li><p>c</p></li></ul></li></ul>", 2,
                 ul + "<li><p>a</p></li><li><p>b</p>" + ul + "<li><p>c</p></li></ul></li></ul>"},
        LiftCase{"emptyItem", ul + "<li><p>a</p></li><li><p></p></li></ul>", 2,
                 ul + "<li><p>a</p></li></ul><p></p>"},
        LiftCase{"notAtTheStart", abc, 1, abc}),
    [](const testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

} // namespace
