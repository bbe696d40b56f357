/*
 * Checks the conversion between publication HTML and QTextDocument in both directions. Tables of
 * samples go through parse and serialise: HTML already in the supported vocabulary must come back
 * character for character, and other HTML must come back reduced to an expected form. Both tables
 * also require that reading the written HTML gives the same document again, so repeated saving
 * cannot drift. Further tests apply this to huge and very deeply nested input, and edit a document
 * through a cursor to check that the editing helpers produce blocks the serialiser can write.
 */
#include "ContentDump.h"
#include "ContentModel.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltan::publications;

namespace {

QString roundTrip(const QString& html) {
    QTextDocument document;
    parseContent(html, document);
    return serialiseContent(document);
}

// parse(serialise(d)) gives the document d again.
void expectStable(const QString& html) {
    // Compares dumps of two documents instead of HTML, so it also suits input that is not in
    // canonical form: the first reading may reduce it, the second must change nothing more. The
    // message is cut to 200 characters because some inputs repeat a fragment thousands of times.
    QTextDocument first;
    parseContent(html, first);
    QTextDocument second;
    parseContent(serialiseContent(first), second);
    EXPECT_EQ(dumpContent(first), dumpContent(second)) << html.left(200).toStdString();
}

// These are the exact opening tags the serialiser writes, classes and attribute order included.
// `ol` stops before its closing bracket so that a case can add a start attribute, and `a` ends in
// a space, ready for href.
const QString ul = QStringLiteral("<ul class=\"list-disc ml-7.5\">");
const QString ol = QStringLiteral("<ol class=\"list-decimal ml-7.5\"");
const QString quote = QStringLiteral("<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\">");
const QString pre = QStringLiteral("<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\">");
const QString a = QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" ");

struct Case {
    const char* name;
    QString html;
};

// Each sample is both input and expected output, so it must be in canonical form: a link encloses
// the marks, and marks nest as strong, code, em, s, u from the outside in. A list start of 0 or 3
// is written out, while a list without one stays without.
const QList<Case> vocabulary = {
    {"empty paragraph", "<p></p>"},
    {"paragraph", "<p>Привет мир</p>"},
    {"headings", "<h1>A</h1><h2>B</h2><h3>C</h3><h4>D</h4><h5>E</h5><h6>F</h6>"},
    {"alignment", "<p style=\"text-align: left\">a</p><p style=\"text-align: center\">b</p>"
                  "<p style=\"text-align: right\">c</p><p style=\"text-align: justify\">d</p>"
                  "<h2 style=\"text-align: center\">e</h2>"},
    {"marks", "<p><strong>b</strong><em>i</em><u>u</u><s>s</s><code>c</code></p>"},
    {"nested marks", "<p><strong>a<em>b</em></strong><em>c</em> "
                     "<strong><code><em><s><u>all</u></s></em></code></strong></p>"},
    {"links", "<p>" + a + "href=\"https://veltan.ru/a?b=1&amp;c=2\">ссылка</a> и " + a +
                  "href=\"mailto:x@y.ru\"><strong>почта</strong></a> " + a +
                  "href=\"/relative\"><code>c</code></a></p>"},
    {"bullet list", ul + "<li><p>один</p></li><li><p>два</p><p>ещё</p></li></ul>"},
    {"ordered lists", ol + "><li><p>a</p></li></ol>" + ol + " start=\"3\"><li><p>b</p>" + ul +
                          "<li><p>c</p></li></ul></li></ol>" + ol +
                          " start=\"0\"><li><p>z</p></li></ol>"},
    {"quote", quote + "<p>цитата</p>" + ul + "<li><p>x</p></li></ul>" + pre +
                  "<code>q</code></pre></blockquote>"},
    {"code blocks", pre +
                        "<code class=\"language-cpp\">int a = 1 &lt; 2;\n    return &amp;x;\n"
                        "</code></pre>" +
                        pre + "<code></code></pre>" + pre +
                        "<code class=\"language-c++\">\tx</code></pre>"},
    {"breaks and rules", "<p>строка<br>вторая<br><strong>жирная<br>x</strong></p><hr><p></p>"},
    {"images",
     "<img src=\"/api/images/a.png\" alt=\"Схема &quot;1&quot;\" title=\"T\" width=\"640\" "
     "height=\"480\"><img src=\"https://portal.example/api/images/b.png\">"
     "<img src=\"x.png?size=2&amp;v=3\" alt=\"\">"},
    {"image in item", ul + "<li><p>a</p><img src=\"/i.png\"></li></ul>"},
    {"characters", "<p>a&nbsp;b &amp; c &lt;d&gt; \"q\" 😀</p>"},
};

class VocabularyRoundTrip : public testing::TestWithParam<Case> {};

// The strings are compared as std::string so that a failure prints readable text. Equal HTML alone
// would not show that both readings build the same document, hence the second check.
TEST_P(VocabularyRoundTrip, WritesBackExactlyWhatItRead) {
    EXPECT_EQ(roundTrip(GetParam().html).toStdString(), GetParam().html.toStdString());
    expectStable(GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(Content, VocabularyRoundTrip, testing::ValuesIn(vocabulary),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '+', '_');
                             return name;
                         });

struct Reduction {
    const char* name;
    QString html;
    QString expected;
};

// A refused link loses only its tag and keeps its text, whereas a refused image disappears.
// Removing the token keeps the rest of the query: "/b.png?v=1&token=S" becomes "/b.png?v=1", but
// "?token=S" leaves no address, so that image goes too. A list item has to begin with a paragraph,
// so an empty one is put before a leading heading or nested list. Input that leaves no block at
// all still gives one empty paragraph.
const QList<Reduction> foreign = {
    {"empty input", "", "<p></p>"},
    {"divs", "<div>a<div>b</div>c</div>", "<p>a</p><p>b</p><p>c</p>"},
    {"font and span", "<font color=\"red\">x</font><span class=\"k\">y</span>", "<p>xy</p>"},
    {"bare inline text", "<b>bold</b> <i>it</i>", "<p><strong>bold</strong> <em>it</em></p>"},
    {"script and style", "<p>a<script>alert(1)</script>b</p><style>p{}</style>", "<p>ab</p>"},
    {"event attributes",
     "<p onclick=\"alert(1)\" class=\"evil\" style=\"color:red\">t</p>"
     "<img src=\"x.png\" onerror=\"alert(1)\">",
     "<p>t</p><img src=\"x.png\">"},
    {"javascript link", "<p><a href=\"javascript:alert(1)\">x</a></p>", "<p>x</p>"},
    {"hidden javascript link", "<p><a href=\" JaVa&#x09;Script:alert(1)\">x</a></p>", "<p>x</p>"},
    {"other schemes", "<p><a href=\"vbscript:x\">v</a><a href=\"file:///etc/passwd\">f</a></p>",
     "<p>vf</p>"},
    {"schemes with digits", "<p><a href=\"z3950:x\">z</a><a href=\"web+a1:b\">w</a></p>",
     "<p>zw</p>"},
    {"data image", "<img src=\"data:image/png;base64,AAAA\"><img src=\" data:image/svg+xml,x\">",
     "<p></p>"},
    {"svg", "<svg><script>alert(1)</script><text>t</text></svg><p>ok</p>", "<p>ok</p>"},
    {"embedded frames", "<iframe src=\"https://evil\">x</iframe><object data=\"x\">y</object>",
     "<p></p>"},
    {"unclosed tags", "<p><b>unclosed <i>tags", "<p><strong>unclosed <em>tags</em></strong></p>"},
    {"nested tables",
     "<table><tr><td>a<table><tr><td>b</td></tr></table></td><td>c</td></tr></table>",
     "<p>a</p><p>b</p><p>c</p>"},
    {"items without paragraphs", "<ul><li>one<li>two</ul>",
     ul + "<li><p>one</p></li><li><p>two</p></li></ul>"},
    {"item outside a list", "<li>alone</li>", ul + "<li><p>alone</p></li></ul>"},
    {"item inside an item", "<li><table><td><li>x",
     ul + "<li><p></p>" + ul + "<li><p>x</p></li></ul></li></ul>"},
    {"item starting with a heading", "<ul><li><h2>t</h2></li></ul>",
     ul + "<li><p></p><h2>t</h2></li></ul>"},
    {"empty containers", "<blockquote></blockquote><ul></ul>",
     quote + "<p></p></blockquote>" + ul + "<li><p></p></li></ul>"},
    {"bad list start", "<ol start=\"x\"><li>a</li></ol>", ol + "><li><p>a</p></li></ol>"},
    {"image inside a line", "<p>text <img src=\"/a.png\"> more</p>",
     "<p>text</p><img src=\"/a.png\"><p>more</p>"},
    {"highlighted code",
     "<pre><code class=\"hljs language-js\">a<span class=\"x\">b</span><br>c</code></pre>",
     pre + "<code class=\"language-js\">ab\nc</code></pre>"},
    // Classes are separated by any white space of HTML, not only by spaces.
    {"code language beside other classes",
     "<pre><code class=\"x\tlanguage-py\fjavascript:x\"></code></pre>"
     "<pre><code class=\"language-go\r\nvbscript:y hljs\"></code></pre>",
     pre + "<code class=\"language-py\"></code></pre>" + pre +
         "<code class=\"language-go\"></code></pre>"},
    {"styles",
     "<p style=\"TEXT-ALIGN:CENTER;color:red\"><span style=\"font-weight:700\">x</span>"
     "<b style=\"font-weight:normal\">y</b><span style=\"text-decoration: underline "
     "line-through\">z</span></p>",
     "<p style=\"text-align: center\"><strong>x</strong>y<s><u>z</u></s></p>"},
    {"tokened image",
     "<img src=\"/a.png?token=SECRET\" alt=\"x\"><img src=\"/b.png?v=1&amp;token=S\">",
     "<img src=\"/a.png\" alt=\"x\"><img src=\"/b.png?v=1\">"},
    {"image that is only a token", "<img src=\"?token=S\"><p>a</p>", "<p>a</p>"},
    {"white space", "<p>  a \n\t b  </p>\n  <p> </p>", "<p>a b</p><p></p>"},
    {"structure characters", QString::fromUtf8("<p>a\u2028b\u2029c</p>"), "<p>a b c</p>"},
    {"separator beside a space", QString::fromUtf8("<p>\u2028 /</p><p>a \u2029 b</p>"),
     "<p>/</p><p>a b</p>"},
    {"controls and object characters",
     QString::fromUtf8("<p>a\uFFFCb&#x0E;c&#x7F;d</p><pre><code>\uFFFC&#13;x</code></pre>"),
     "<p>abcd</p>" + pre + "<code>\nx</code></pre>"},
    {"comments and doctype", "<!DOCTYPE html><!-- x --><title>t</title><p>a<!-- y --></p>",
     "<p>a</p>"},
};

class ForeignContent : public testing::TestWithParam<Reduction> {};

// The stability check starts from the foreign HTML, so it shows that the reduced form is final and
// not merely one step of a longer reduction.
TEST_P(ForeignContent, IsReducedToTheVocabulary) {
    EXPECT_EQ(roundTrip(GetParam().html).toStdString(), GetParam().expected.toStdString());
    expectStable(GetParam().html);
}

// The names in this table hold only letters and spaces, so replacing the spaces is enough for a
// valid test name.
INSTANTIATE_TEST_SUITE_P(Content, ForeignContent, testing::ValuesIn(foreign), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(ContentLimits, FiveMegabytesOfTextStayOneParagraph) {
    // "слово " is 6 UTF-16 units, or 12 bytes, so 436906 repeats come to just under 5 MB in
    // memory. The last space falls at the end of the paragraph and is trimmed, hence chopped(1) in
    // the expected text.
    const QString words = QStringLiteral("слово ").repeated(5 * 1024 * 1024 / 12);
    const QString html = QStringLiteral("<p>") + words + QStringLiteral("</p>");
    EXPECT_EQ(roundTrip(html), QStringLiteral("<p>") + words.chopped(1) + QStringLiteral("</p>"));
}

TEST(ContentLimits, DeepNestingNeitherCrashesNorExplodes) {
    const int depth = 100000;
    EXPECT_EQ(roundTrip(QStringLiteral("<div>").repeated(depth) + QStringLiteral("x")),
              QStringLiteral("<p>x</p>"));
    // No quote is closed, so each paragraph sits one level deeper than the one before it.
    const QString quotes = QStringLiteral("<blockquote><p>x</p>").repeated(depth);
    QTextDocument document;
    parseContent(quotes, document);
    // Every paragraph must survive even though its nesting is cut: only containers beyond the
    // limit are dropped, not text.
    EXPECT_EQ(document.blockCount(), depth);
    const auto deepest = containersOf(document.lastBlock().blockFormat());
    // The bounds leave the exact limit open: at most 64 containers keep the formats small, and at
    // least 32 keep realistic nesting intact.
    EXPECT_LE(deepest.size(), 64);
    EXPECT_GE(deepest.size(), 32);
    expectStable(QStringLiteral("<blockquote><p>x</p>").repeated(2000));
}

TEST(ContentLimits, ContentCutAtTheDepthLimitReadsBackTheSame) {
    // Lists, items and quotes need different room; whatever the first reading kept, the second
    // must keep as well.
    for (const QString& level :
         {QStringLiteral("<ul><li>x"), QStringLiteral("<ul><ul>"), QStringLiteral("<li><ul>"),
          QStringLiteral("<blockquote><ul>"), QStringLiteral("<ol><blockquote>y"),
          QStringLiteral("<li><blockquote>")}) {
        // Each level opens at least two containers, so 60 repeats go well past the limit of 64.
        // The leading quote shifts the whole sequence by one, so the cut falls at a different
        // point of the repeated pair.
        for (const QString& start : {QString(), QStringLiteral("<blockquote>")}) {
            expectStable(start + level.repeated(60));
        }
    }
}

TEST(ContentEditing, HelpersBuildBlocksThatSerialise) {
    QTextDocument document;
    parseContent(QStringLiteral("<p>a</p><p>b</p>"), document);
    QTextCursor cursor(&document);
    // KeepAnchor stretches the selection from the start over both paragraphs, so wrapping makes
    // one list with an item for each of them.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    wrapInContainer(cursor, ContainerKind::OrderedList);
    EXPECT_EQ(serialiseContent(document), ol + "><li><p>a</p></li><li><p>b</p></li></ol>");
    // A later wrap goes around the existing containers: the quote encloses the whole list and does
    // not end up inside its items.
    wrapInContainer(cursor, ContainerKind::Quote);
    EXPECT_EQ(serialiseContent(document),
              quote + ol + "><li><p>a</p></li><li><p>b</p></li></ol></blockquote>");
    // Each call removes only the named kind, so the quote survives until the second call, after
    // which the plain paragraphs are back.
    unwrapContainer(cursor, ContainerKind::OrderedList);
    unwrapContainer(cursor, ContainerKind::Quote);
    EXPECT_EQ(serialiseContent(document), QStringLiteral("<p>a</p><p>b</p>"));

    cursor.movePosition(QTextCursor::End);
    // The address is passed with its token, and the HTML expected below has none. Image and rule
    // take blocks of their own: the text typed next starts a new paragraph, and after the rule the
    // cursor is in a fresh block that can be turned into code.
    insertImage(cursor,
                {QStringLiteral("/api/images/x.png?token=T"), QStringLiteral("alt"), {}, {}, {}});
    cursor.insertText(QStringLiteral("после"));
    insertRule(cursor);
    cursor.setBlockFormat(codeBlockFormat(QStringLiteral("python")));
    // The line separator keeps both lines in one block. The serialiser writes it as a newline in
    // code and, once the same block is a heading, as a br tag.
    cursor.insertText(QStringLiteral("x = 1") + QChar::LineSeparator + QStringLiteral("y"));
    EXPECT_EQ(serialiseContent(document),
              "<p>a</p><p>b</p><img src=\"/api/images/x.png\" alt=\"alt\"><p>после</p><hr>" + pre +
                  "<code class=\"language-python\">x = 1\ny</code></pre>");
    // The block format is replaced without touching the text, so the former code becomes a
    // heading. The selection then covers the whole block, and merging, unlike setting, lets the
    // link join the bold mark; the link is written outside strong although it was applied second.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.setBlockFormat(headingFormat(3, {}, TextAlign::Right));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(markFormat(Mark::Bold, true));
    cursor.mergeCharFormat(linkFormat(QStringLiteral("https://a.ru")));
    EXPECT_TRUE(serialiseContent(document).endsWith(
        "<h3 style=\"text-align: right\">" + a +
        "href=\"https://a.ru\"><strong>x = 1<br>y</strong></a></h3>"));
}

TEST(ContentEditing, ARuleOrImageNeverLandsBetweenTheLinesOfCode) {
    QTextDocument document;
    parseContent(pre + "<code>a\nb</code></pre>", document);
    QTextCursor cursor(&document); // on the first line
    // The cursor is at position 0, yet the rule must go behind the last line of code, since a rule
    // between the lines would split one code block in two. An empty paragraph follows it, leaving
    // a place to type.
    insertRule(cursor);
    EXPECT_EQ(serialiseContent(document), pre + "<code>a\nb</code></pre><hr><p></p>");
}

} // namespace
