#pragma once

#include <QColor>
#include <QStringView>

namespace veltan::publications {

// How the editor paints one kind of token that the highlighter marks. An invalid colour keeps
// the editor's text colour.
struct TokenLook {
    QColor colour;
    bool italic = false;
    bool bold = false;

    bool isPlain() const { return !colour.isValid() && !italic && !bold; }
    friend bool operator==(const TokenLook&, const TokenLook&) = default;
};

// The look of a highlight.js scope, e.g. "keyword", "title.function" or "meta string" (a string
// inside meta). Like the style sheet it stands for, a nested scope without a colour of its own
// takes the colour of the scope around it, and a sub-scope ("title.class") that of its parent.
TokenLook tokenLook(QStringView kind);

} // namespace veltan::publications
