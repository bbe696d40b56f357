// The editor's pure rules: which words become links, which typed prefixes become blocks, the
// colours of code tokens, which keys are shortcuts and how edits group into undo steps.
#include "EditHistory.h"
#include "EditorKeys.h"
#include "EditorToolbar.h"
#include "LinkDetection.h"
#include "ManualScheduler.h"
#include "SyntaxColours.h"
#include "TypingShortcuts.h"

#include <gtest/gtest.h>

using namespace veltan::publications;

namespace {

// One row of the link table: a word as it stands in the text, in UTF-8 because some rows are
// Cyrillic, and the exact address it must lead to.
struct LinkCase {
    const char* word;
    const char* href; // nullptr: no link
};

class WordLinks : public testing::TestWithParam<LinkCase> {};

// Each row runs as its own test, so a refused word and an accepted one fail separately and show
// the word in the message.
TEST_P(WordLinks, OnlyAcceptedSchemesAndBareAddressesLink) {
    const auto href = LinkDetection::hrefFor(QString::fromUtf8(GetParam().word));
    if (GetParam().href) {
        // This is an ASSERT so that the test stops here when there is no link; the next line
        // dereferences the optional.
        ASSERT_TRUE(href.has_value()) << GetParam().word;
        EXPECT_EQ(href->toStdString(), GetParam().href);
    } else {
        // The streamed text reads the optional only when the expectation fails, and then it holds
        // a value, so the dereference is valid.
        EXPECT_FALSE(href.has_value()) << GetParam().word << " -> " << href->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordLinks,
    testing::Values(
        LinkCase{"http://veltan.ru", "http://veltan.ru"},
        LinkCase{"HTTPS://veltan.ru/a?b=1#c", "HTTPS://veltan.ru/a?b=1#c"},
        LinkCase{"ftp://files.veltan.ru", "ftp://files.veltan.ru"},
        LinkCase{"ftps://files.veltan.ru", "ftps://files.veltan.ru"},
        LinkCase{"mailto:hr@veltan.ru", "mailto:hr@veltan.ru"},
        LinkCase{"tel:+74951234567", "tel:+74951234567"},
        LinkCase{"callto:+74951234567", "callto:+74951234567"},
        LinkCase{"sms:+74951234567", "sms:+74951234567"},
        LinkCase{"cid:part1@veltan.ru", "cid:part1@veltan.ru"},
        LinkCase{"xmpp:team@veltan.ru", "xmpp:team@veltan.ru"},
        LinkCase{"veltan.ru", "http://veltan.ru"},
        LinkCase{"www.veltan.ru/news?id=1", "http://www.veltan.ru/news?id=1"},
        LinkCase{"портал.рф", "http://портал.рф"},
        LinkCase{"veltan.ru:8080/x", "http://veltan.ru:8080/x"},
        LinkCase{"hr@veltan.ru", "mailto:hr@veltan.ru"}, LinkCase{"javascript:alert(1)", nullptr},
        LinkCase{"JavaScript://veltan.ru/%0aalert(1)", nullptr},
        LinkCase{"data:text/html,<b>x</b>", nullptr}, LinkCase{"file:///etc/passwd", nullptr},
        LinkCase{"vbscript:msgbox", nullptr}, LinkCase{"http:", nullptr},
        LinkCase{"https://", nullptr}, LinkCase{"слово", nullptr}, LinkCase{"v1.2", nullptr},
        LinkCase{"file.txt", nullptr}, LinkCase{"main.cpp", nullptr},
        LinkCase{"report.pdf/x", nullptr}, LinkCase{"a@b.local", nullptr},
        LinkCase{"veltan.info", "http://veltan.info"},
        LinkCase{"https://host.internal", "https://host.internal"}, LinkCase{"a:b", nullptr}));

TEST(TextLinks, SentencePunctuationStaysOutsideTheLink) {
    const auto found = LinkDetection::findAll(u"См. (veltan.ru), а также https://x.ru/a. Итог");
    ASSERT_EQ(found.size(), 2);
    // Start and length count UTF-16 units, not bytes. "См. (" takes 0 to 4, so the address starts
    // at 5 and its 9 characters end before the bracket at 14.
    EXPECT_EQ(found[0], (LinkDetection::Found{5, 9, QStringLiteral("http://veltan.ru")}));
    // The address starts at 25 and is 14 characters long. The dot inside "x.ru" stays, but the one
    // that ends the sentence is left out.
    EXPECT_EQ(found[1], (LinkDetection::Found{25, 14, QStringLiteral("https://x.ru/a")}));
}

TEST(TextLinks, OnlyTheWordEndingAtTheCursorIsLooked) {
    const QString text = QStringLiteral("veltan.ru и x.ru");
    // The text is 16 characters long, so the cursor stands right after "x.ru", and the first
    // address does not come up.
    EXPECT_EQ(LinkDetection::wordEndingAt(text, text.size())->href, QStringLiteral("http://x.ru"));
    // Position 11 is just after the single letter "и", which is no link. The search does not go
    // further back to "veltan.ru".
    EXPECT_FALSE(LinkDetection::wordEndingAt(text, 11).has_value());
    // Position 9 is the end of the first word, so its start is 0.
    EXPECT_EQ(LinkDetection::wordEndingAt(text, 9)->start, 0);
}

// Unlike a typed word, a stored address may have no scheme and no host: "/news/1" is kept as it
// is. Leading white space does not hide a scheme, so " javascript:alert(1)" is still refused.
TEST(StoredLinks, ForeignSchemesAreRefusedRelativeAddressesKept) {
    EXPECT_EQ(LinkDetection::acceptedHref(QStringLiteral("/news/1")), QStringLiteral("/news/1"));
    EXPECT_EQ(LinkDetection::acceptedHref(QStringLiteral("sms:+7")), QStringLiteral("sms:+7"));
    EXPECT_FALSE(LinkDetection::acceptedHref(QStringLiteral(" javascript:alert(1)")));
    EXPECT_FALSE(LinkDetection::acceptedHref(QStringLiteral("file:///c:/x")));
}

TEST(EditorShortcuts, EachKeyWithItsModifiersRunsOneAction) {
    using Action = EditorKeys::Action;
    using Command = EditorToolbar::Command;
    // Toolbar commands travel inside an Action as their integer value, while actions such as Paste
    // or Heading have kinds of their own.
    const auto command = [](Command c) { return Action{Action::Kind::Command, int(c)}; };
    // The modifiers are stored as int so that combining them with | gives a plain int for the
    // table and for the shortcut call.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int alt = Qt::AltModifier;
    struct Case {
        int key;
        int modifiers;
        // An empty value means the key is not a shortcut of the editor.
        std::optional<Action> expected;
    };
    // Modifiers must match, not merely be present: Ctrl+B is bold, Ctrl+Shift+B a quote and
    // Ctrl+Alt+B nothing. With Shift held, a digit key may report its symbol, so the lists are
    // looked up by ampersand and asterisk, which are Shift+7 and Shift+8 on a US layout. Heading
    // carries its level, 0 to 6, and 7 is refused.
    const Case cases[] = {
        {Qt::Key_Z, ctrl, command(Command::Undo)},
        {Qt::Key_Z, ctrl | shift, command(Command::Redo)},
        {Qt::Key_Y, ctrl | shift, command(Command::Redo)},
        {Qt::Key_B, ctrl, command(Command::Bold)},
        {Qt::Key_B, ctrl | shift, command(Command::Quote)},
        {Qt::Key_I, ctrl | shift, command(Command::Italic)},
        {Qt::Key_E, ctrl, Action{Action::Kind::InlineCode}},
        {Qt::Key_E, ctrl | shift, command(Command::AlignCenter)},
        {Qt::Key_X, ctrl, std::nullopt}, // cuts
        {Qt::Key_X, ctrl | shift, command(Command::Strike)},
        {Qt::Key_S, ctrl, std::nullopt},
        {Qt::Key_L, ctrl, std::nullopt},
        {Qt::Key_J, ctrl | shift, Action{Action::Kind::Justify}},
        {Qt::Key_Ampersand, ctrl | shift, command(Command::NumberedList)},
        {Qt::Key_8, ctrl, std::nullopt},
        {Qt::Key_Asterisk, ctrl | shift, command(Command::BulletList)},
        {Qt::Key_0, ctrl | alt, Action{Action::Kind::Heading, 0}},
        {Qt::Key_6, ctrl | alt | shift, Action{Action::Kind::Heading, 6}},
        {Qt::Key_7, ctrl | alt, std::nullopt},
        {Qt::Key_C, ctrl | alt, command(Command::CodeBlock)},
        {Qt::Key_C, ctrl, std::nullopt}, // copies
        {Qt::Key_B, ctrl | alt, std::nullopt},
        {Qt::Key_V, ctrl, Action{Action::Kind::Paste}},
        {Qt::Key_Insert, shift, Action{Action::Kind::Paste}},
        {Qt::Key_Insert, ctrl | shift, std::nullopt},
        {Qt::Key_B, 0, std::nullopt},
        {Qt::Key_Return, ctrl, std::nullopt},
    };
    // EXPECT lets the loop go on after a failure. The rows have no test names of their own, so the
    // message must give the key and modifiers.
    for (const Case& c : cases) {
        EXPECT_EQ(EditorKeys::shortcut(c.key, c.modifiers), c.expected)
            << "key " << c.key << " modifiers " << c.modifiers;
    }
}

using Kind = TypingShortcuts::BlockShortcut::Kind;

// The text typed in the block so far, whether Enter was pressed after it, and the block it should
// become, or nothing.
struct ShortcutCase {
    const char* typed;
    bool enter;
    std::optional<TypingShortcuts::BlockShortcut> expected;
};

class BlockShortcuts : public testing::TestWithParam<ShortcutCase> {};

TEST_P(BlockShortcuts, TurnTheBlockIntoWhatItsStartAsksFor) {
    EXPECT_EQ(TypingShortcuts::blockShortcut(QString::fromUtf8(GetParam().typed), GetParam().enter),
              GetParam().expected)
        << GetParam().typed;
}

using S = TypingShortcuts::BlockShortcut;
// After the kind come the heading level, the first number of a list and the code language, so "7.
// " gives a list that starts at 7. Most markers wait for the space: "#" alone does nothing, but
// "---" works at once. Enter completes a code fence, with or without a language, but not a
// heading. Seven hashes exceed the deepest heading, and a marker after other text does not count.
INSTANTIATE_TEST_SUITE_P(
    Typed, BlockShortcuts,
    testing::Values(ShortcutCase{"# ", false, S::of(Kind::Heading, 1)},
                    ShortcutCase{"###### ", false, S::of(Kind::Heading, 6)},
                    ShortcutCase{"####### ", false, std::nullopt},
                    ShortcutCase{"#", false, std::nullopt},
                    ShortcutCase{"> ", false, S::of(Kind::Quote)},
                    ShortcutCase{"- ", false, S::of(Kind::BulletList)},
                    ShortcutCase{"* ", false, S::of(Kind::BulletList)},
                    ShortcutCase{"+ ", false, S::of(Kind::BulletList)},
                    ShortcutCase{"1. ", false, S::of(Kind::NumberedList, 0, 1)},
                    ShortcutCase{"7. ", false, S::of(Kind::NumberedList, 0, 7)},
                    ShortcutCase{"a. ", false, std::nullopt},
                    ShortcutCase{"``` ", false, S::of(Kind::CodeBlock)},
                    ShortcutCase{"```js ", false, S::of(Kind::CodeBlock, 0, 1, "js")},
                    ShortcutCase{"~~~python ", false, S::of(Kind::CodeBlock, 0, 1, "python")},
                    ShortcutCase{"```cpp", true, S::of(Kind::CodeBlock, 0, 1, "cpp")},
                    ShortcutCase{"```", true, S::of(Kind::CodeBlock)},
                    ShortcutCase{"# ", true, std::nullopt},
                    ShortcutCase{"---", false, S::of(Kind::Rule)},
                    ShortcutCase{"___ ", false, S::of(Kind::Rule)},
                    ShortcutCase{"*** ", false, S::of(Kind::Rule)},
                    ShortcutCase{"text # ", false, std::nullopt}));

// The result is the index of the opening backtick, and 0 is a valid find, distinct from an empty
// result. In "call `f()`" the opening backtick is at 5. Nothing is found when there is no text or
// only a space between the backticks, or when the opening one directly follows a letter.
TEST(InlineCodeShortcut, ClosingBacktickAfterTextMakesCode) {
    EXPECT_EQ(TypingShortcuts::inlineCodeStart(u"call `f()`"), 5);
    EXPECT_EQ(TypingShortcuts::inlineCodeStart(u"`x`"), 0);
    EXPECT_FALSE(TypingShortcuts::inlineCodeStart(u"``"));
    EXPECT_FALSE(TypingShortcuts::inlineCodeStart(u"a`x`"));
    EXPECT_FALSE(TypingShortcuts::inlineCodeStart(u"` `"));
}

struct ColourCase {
    const char* kind;
    const char* colour; // "" keeps the text colour
    bool italic = false;
    bool bold = false;
};

class TokenColours : public testing::TestWithParam<ColourCase> {};

TEST_P(TokenColours, FollowTheColourTable) {
    const TokenLook look = tokenLook(QString::fromLatin1(GetParam().kind));
    const QString expected = QString::fromLatin1(GetParam().colour);
    // QColor gives its hex name in lower case and the table is in capitals, hence toUpper. An
    // invalid colour, meaning the token has none of its own, is turned into an empty string for
    // the comparison.
    EXPECT_EQ(look.colour.isValid() ? look.colour.name(QColor::HexRgb).toUpper() : QString(),
              expected)
        << GetParam().kind;
    EXPECT_EQ(look.italic, GetParam().italic);
    EXPECT_EQ(look.bold, GetParam().bold);
}

// A kind with a dotted suffix gets the colour of its base, as "title.function" does from "title".
// In a kind of two words the inner one wins if it has a colour: "meta string" looks like "string",
// but "meta params" falls back to "meta" because "params" has none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TokenColours,
    testing::Values(ColourCase{"comment", "#999999"}, ColourCase{"keyword", "#88AECE"},
                    ColourCase{"selector-tag", "#88AECE"}, ColourCase{"meta keyword", "#88AECE"},
                    ColourCase{"doctag", "#88AECE"}, ColourCase{"section", "#88AECE"},
                    ColourCase{"attr", "#88AECE"}, ColourCase{"attribute", "#C59BC1"},
                    ColourCase{"name", "#F08D49"}, ColourCase{"type", "#F08D49"},
                    ColourCase{"number", "#F08D49"}, ColourCase{"selector-id", "#F08D49"},
                    ColourCase{"quote", "#F08D49"}, ColourCase{"template-tag", "#F08D49"},
                    ColourCase{"built_in", "#F08D49"}, ColourCase{"title", "#F08D49"},
                    ColourCase{"title.function", "#F08D49"},
                    ColourCase{"title.class.inherited", "#F08D49"},
                    ColourCase{"literal", "#F08D49"}, ColourCase{"selector-class", "#88AECE"},
                    ColourCase{"meta", "#88AECE"}, ColourCase{"selector-pseudo", "#88AECE"},
                    ColourCase{"string", "#B5BD68"}, ColourCase{"regexp", "#B5BD68"},
                    ColourCase{"symbol", "#B5BD68"}, ColourCase{"variable", "#B5BD68"},
                    ColourCase{"variable.language", "#B5BD68"},
                    ColourCase{"template-variable", "#B5BD68"}, ColourCase{"link", "#B5BD68"},
                    ColourCase{"selector-attr", "#B5BD68"}, ColourCase{"meta string", "#B5BD68"},
                    ColourCase{"bullet", "#CCCCCC"}, ColourCase{"code", "#CCCCCC"},
                    ColourCase{"subst", "#FFFFFF"}, ColourCase{"deletion", "#DE7176"},
                    ColourCase{"addition", "#76C490"}, ColourCase{"emphasis", "", true},
                    ColourCase{"strong", "", false, true}, ColourCase{"meta params", "#88AECE"},
                    ColourCase{"params", ""}, ColourCase{"punctuation", ""},
                    ColourCase{"operator", ""}, ColourCase{"", ""}));

class History : public testing::Test {
protected:
    // Declared before the history, which keeps time by it, so the clock is built first and
    // destroyed last.
    ManualScheduler clock;
    EditHistory history{&clock};

    // The clock moves before the change is recorded, so afterMs is the pause in front of this
    // change. The default of 10 ms is short enough to stay within a step.
    void change(int position, int removed, int added, qint64 afterMs = 10) {
        clock.advance(afterMs);
        // The last argument is 1 for each change, so in these tests the number that takeUndo
        // returns equals the number of changes joined in the step.
        history.recordChange(position, removed, added, 1);
    }
};

TEST_F(History, TypingWithoutPauseIsOneStep) {
    for (int i = 0; i < 5; ++i) {
        change(i, 0, 1);
    }
    // It removes the letter just typed at 4, so it touches the open range and joins the step
    // although it deletes.
    change(4, 1, 0); // a backspace right after
    EXPECT_EQ(history.undoSteps(), 1);
    // Five letters and one backspace make six changes in the one step, and redo below must give
    // back the same six.
    EXPECT_EQ(history.takeUndo(), 6);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.takeRedo(), 6);
}

TEST_F(History, APauseOverHalfASecondStartsANewStep) {
    change(0, 0, 1);
    // The limit is exclusive: a pause of exactly 500 ms still joins, and 501 ms splits.
    change(1, 0, 1, 500);
    EXPECT_EQ(history.undoSteps(), 1) << "500 ms is no pause yet";
    change(2, 0, 1, 501);
    EXPECT_EQ(history.undoSteps(), 2);
}

TEST_F(History, AChangeElsewhereStartsANewStep) {
    change(10, 0, 3);
    // Only 10 ms have passed, so it is the distance from the range 10 to 13 that opens the second
    // step.
    change(0, 0, 1);
    EXPECT_EQ(history.undoSteps(), 2);
    // The letter at 0 moved the first range from 10–13 to 11–14. Position 14 touches it, yet only
    // the latest step can grow, so a third one opens.
    change(14, 0, 1); // the end of the first range, moved by the letter before it
    EXPECT_EQ(history.undoSteps(), 3) << "the open step is the one at 0";
    // This continues the letter just typed at 14 and joins the third step.
    change(15, 0, 1);
    EXPECT_EQ(history.undoSteps(), 3);
}

TEST_F(History, UndoClosesTheStepAndANewEditForgetsRedo) {
    change(0, 0, 1);
    history.takeUndo();
    // The undo left one step to redo, and this edit drops it. The next letter then joins this
    // edit's step, which gives a count of one.
    change(0, 0, 1);
    change(1, 0, 1);
    EXPECT_EQ(history.undoSteps(), 1);
    EXPECT_FALSE(history.canRedo());
    history.takeUndo();
    change(0, 0, 1);
    EXPECT_EQ(history.undoSteps(), 1) << "after an undo the next edit starts its own step";
}

TEST_F(History, KeepsTheLastHundredSteps) {
    for (int i = 0; i < 130; ++i) {
        // Both the 1000 ms pause and the gap of ten positions keep neighbouring changes apart, so
        // 130 changes make 130 steps.
        change(i * 10, 0, 1, 1000);
    }
    int undone = 0;
    // An empty history returns 0, which ends the loop. The counter counts steps, not the changes
    // in them.
    while (history.takeUndo() > 0) {
        ++undone;
    }
    // This proves the limit only while the loop above makes more steps than maxSteps; raise its
    // 130 if the limit grows beyond it.
    EXPECT_EQ(undone, EditHistory::maxSteps);
}

} // namespace
