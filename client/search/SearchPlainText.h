#pragma once

#include <QString>

namespace veltan::search {

// The text of a search result's `content` for its one-line preview: line breaks and empty
// paragraphs become one space each, the rest is read as HTML and only its text stays (tags
// dropped, character references decoded; nothing is loaded or run), white space runs shown as
// one space, trimmed. Two paragraphs with nothing between them run together, as a page shows.
QString searchPlainText(const QString& html);

} // namespace veltan::search
