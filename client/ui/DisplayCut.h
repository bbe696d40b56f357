#pragma once

#include <QString>

namespace veltan::ui {

// Portal text is laid out only as far as it can be seen: a text of millions of characters would
// keep the UI thread busy for minutes while nothing more of it ever shows.

// Characters one line can show at most: the widest window in the narrowest glyphs shows fewer.
inline constexpr qsizetype oneLineChars = 1024;
// Characters a few wrapped lines can show, such as a row's sentence or a notification's message.
inline constexpr qsizetype wrappedChars = 4 * oneLineChars;

// The start of `text`, at most `limit` UTF-16 units long, never ending between the two halves of
// a surrogate pair; `text` itself (shared, not copied) when it is short enough.
QString cutForDisplay(const QString& text, qsizetype limit);

} // namespace veltan::ui
