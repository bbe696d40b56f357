#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace veltan::publications {

// The typing shortcuts that turn what the author has just typed at the start of a block into
// another kind of block, and `text` between backticks into inline code.
namespace TypingShortcuts {

struct BlockShortcut {
    enum class Kind { Heading, Quote, BulletList, NumberedList, CodeBlock, Rule };
    Kind kind = Kind::Heading;
    int level = 0;    // heading 1–6
    int start = 1;    // numbered list's first number
    QString language; // code block's, may be empty

    static BlockShortcut of(Kind kind, int level = 0, int start = 1, QString language = {}) {
        return BlockShortcut{kind, level, start, std::move(language)};
    }
    friend bool operator==(const BlockShortcut&, const BlockShortcut&) = default;
};

// What the block's text from its start up to the cursor asks for, right after the author typed
// its last character: "# " to "###### " a heading, "> " a quote, "- ", "+ " or "* " a bullet list,
// "1. " a numbered list starting at that number, "```" or "~~~" with an optional language and a
// space a code block, "---", "___ " or "*** " a horizontal rule. `enter` says the last character
// was Enter rather than typed text (only a code block fence accepts it; pass the text without the
// line break).
std::optional<BlockShortcut> blockShortcut(QStringView textBeforeCursor, bool enter = false);

// `code` just closed by a backtick at the end of `textBeforeCursor`: where the opening backtick
// is, or nothing. The opening backtick starts the text or follows white space.
std::optional<int> inlineCodeStart(QStringView textBeforeCursor);

} // namespace TypingShortcuts

} // namespace veltan::publications
