/*
 * Parses small HTML samples into a text document and checks the word and character totals counted
 * from that document, so a wrong total can come from the parser as well as from the counter.
 */
#include "ContentCount.h"
#include "ContentModel.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltan::publications;

namespace {

struct CountCase {
    const char* name;
    QString html;
    int words;
    int characters;
};

// Paragraph boundaries separate words but add no characters, while a line break, rule or image
// adds one. In code neither a newline nor a tab splits a word. The emoji is a surrogate pair, so
// "😀 x" gives 2 + 1 + 1 = 4.
const QList<CountCase> countCases = {
    {"empty", "", 0, 0},
    {"two words", "<p>Привет мир</p>", 2, 10},
    {"two paragraphs", "<p>a</p><p>b</p>", 2, 2},
    {"empty paragraph between", "<p>a</p><p></p><p>b</p>", 2, 2},
    {"line break", "<p>a<br>b</p>", 2, 3},
    {"rule", "<p>a</p><hr><p>b</p>", 2, 3},
    {"image", "<p>a</p><img src=\"/x.png\"><p>b</p>", 2, 3},
    {"image only", "<img src=\"/x.png\">", 0, 1},
    {"code line break", "<pre><code>a\nb</code></pre>", 1, 3},
    {"code tab", "<pre><code>a\tb</code></pre>", 1, 3},
    {"code blocks side by side", "<pre><code>a\nb</code></pre><pre><code>c</code></pre>", 2, 4},
    {"no-break space", "<p>a&nbsp;b</p>", 1, 3},
    {"outside the BMP", "<p>😀 x</p>", 2, 4},
    {"list items", "<ul><li><p>один</p></li><li><p>два</p></li></ul>", 2, 7},
    {"marks do not split", "<p>a<strong>b</strong> c</p>", 2, 4},
};

class Counter : public testing::TestWithParam<CountCase> {};

TEST_P(Counter, CountsWordsAndUtf16Characters) {
    QTextDocument document;
    parseContent(GetParam().html, document);
    const ContentCount count = countContent(document);
    EXPECT_EQ(count.words, GetParam().words);
    EXPECT_EQ(count.characters, GetParam().characters);
}

// Test names may hold only letters, digits and underscores, so "no-break space" becomes
// no_break_space.
INSTANTIATE_TEST_SUITE_P(Content, Counter, testing::ValuesIn(countCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
