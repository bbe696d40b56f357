#pragma once

class QTextDocument;

namespace veltan::publications {

// The editor's counter line. Characters: the document's text with nothing between blocks and
// one space for every image, line break and horizontal rule, in UTF-16 code units. Words: the
// same text with one space between blocks, split at every U+0020; empty pieces do not count, and
// other white space (code line breaks, tabs, no-break spaces) does not separate words.
struct ContentCount {
    int words = 0;
    int characters = 0;
    bool operator==(const ContentCount&) const = default;
};

ContentCount countContent(const QTextDocument& document);

} // namespace veltan::publications
