/*
 * Matches the text before the cursor against anchored patterns, so a shortcut fires only when its
 * marker is everything typed so far in the block. Enter can complete just a code fence; otherwise
 * a trailing space completes the marker, except for three dashes, which need none. Nothing is
 * edited here: the caller gets a description of the block, or the offset of the opening backtick.
 */
#include "TypingShortcuts.h"

#include <QRegularExpression>

namespace veltan::publications {

namespace TypingShortcuts {

using Kind = BlockShortcut::Kind;

std::optional<BlockShortcut> blockShortcut(QStringView textBeforeCursor, bool enter) {
    const QString text = textBeforeCursor.toString();
    static const QRegularExpression fence(QStringLiteral("^(?:```|~~~)([A-Za-z0-9_+#.\\-]*)$"));
    if (enter) {
        if (const auto match = fence.match(text); match.hasMatch()) {
            return BlockShortcut::of(Kind::CodeBlock, 0, 1, match.captured(1));
        }
        return std::nullopt;
    }
    // Checked before the test for a trailing space, because the third dash alone completes this
    // rule.
    if (text == QLatin1String("---")) {
        return BlockShortcut::of(Kind::Rule);
    }
    if (!text.endsWith(QLatin1Char(' '))) {
        return std::nullopt;
    }
    const QString head = text.chopped(1);
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})$"));
    static const QRegularExpression quote(QStringLiteral("^\\s*>$"));
    static const QRegularExpression bullet(QStringLiteral("^\\s*[-+*]$"));
    // Nine digits at most keep toInt() in range: 999999999 still fits a 32-bit int. "12. " gives a
    // list starting at 12.
    static const QRegularExpression numbered(QStringLiteral("^(\\d{1,9})\\.$"));
    if (const auto match = heading.match(head); match.hasMatch()) {
        // The number of hash signs is the level: "### " gives 3, and seven match nothing.
        return BlockShortcut::of(Kind::Heading, int(match.capturedLength(1)));
    }
    if (quote.match(head).hasMatch()) {
        return BlockShortcut::of(Kind::Quote);
    }
    if (head == QLatin1String("___") || head == QLatin1String("***")) {
        return BlockShortcut::of(Kind::Rule);
    }
    if (bullet.match(head).hasMatch()) {
        return BlockShortcut::of(Kind::BulletList);
    }
    if (const auto match = numbered.match(head); match.hasMatch()) {
        return BlockShortcut::of(Kind::NumberedList, 0, match.captured(1).toInt());
    }
    if (const auto match = fence.match(head); match.hasMatch()) {
        return BlockShortcut::of(Kind::CodeBlock, 0, 1, match.captured(1));
    }
    return std::nullopt;
}

std::optional<int> inlineCodeStart(QStringView textBeforeCursor) {
    // The lookahead refuses a pair with only white space between the backticks. Group 1 leaves out
    // the white space before the opening backtick, so "см. `a b`" gives 4, not 3.
    static const QRegularExpression code(QStringLiteral("(?:^|\\s)(`(?!\\s+`)[^`]+`)$"));
    const auto match = code.match(textBeforeCursor.toString());
    if (!match.hasMatch() || match.captured(1).size() < 3) {
        return std::nullopt;
    }
    return int(match.capturedStart(1));
}

} // namespace TypingShortcuts

} // namespace veltan::publications
