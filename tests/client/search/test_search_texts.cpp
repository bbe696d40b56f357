// The search screen's rules that need no portal: the one-line preview of a result's content, the
// result kinds, and which pair of query text and type the listed answer belongs to.
#include "GlobalSearch.h"
#include "SearchPlainText.h"
#include "SearchResult.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace veltan::search;

namespace {

// Checks search rules without a network: turning a result's HTML into one line of text, mapping
// raw results to kinds, titles and request paths, and deciding when a query may be searched. The
// text rules run as a table in which each case pairs HTML with the exact line expected, and its
// label identifies it in a failure report.
struct PlainCase {
    const char* label;
    const char* html;
    const char* text;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PlainCase.
void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.label;
}

class SearchPlainTextTable : public testing::TestWithParam<PlainCase> {};

TEST_P(SearchPlainTextTable, KeepsOnlyTheText) {
    EXPECT_EQ(searchPlainText(QString::fromUtf8(GetParam().html)),
              QString::fromUtf8(GetParam().text));
}

// Breaks and whitespace become a single space and the ends are trimmed, but a paragraph boundary
// alone adds nothing, so two adjacent paragraphs run together. Tags vanish while the text inside
// them stays, even a script's: "var a" followed by "ok" gives "var aok". A "<" before a space is
// ordinary text, whereas a tag or comment is dropped, even a tag still open at the end.
INSTANTIATE_TEST_SUITE_P(
    Contents, SearchPlainTextTable,
    testing::Values(
        PlainCase{"paragraph, break, paragraph", "<p>Первый</p><br><p>Второй</p>", "Первый Второй"},
        PlainCase{"paragraphs run together", "<p>Первый</p><p>Второй</p>", "ПервыйВторой"},
        PlainCase{"empty paragraph between", "<p>a</p><p> </p><p>b</p>", "a b"},
        PlainCase{"break forms and cases", "a<BR/>b<br />c<Br>d", "a b c d"},
        PlainCase{"runs of breaks are one space", "a<br><br><P></P><br>b", "a b"},
        PlainCase{"character references", "Tom &amp; Jerry &lt;3 &#1046; &nbsp;",
                  "Tom & Jerry <3 Ж"},
        PlainCase{"trimmed", "<br>  <p>текст</p>  <br>", "текст"},
        PlainCase{"plain text stays", "Иванов Иван", "Иванов Иван"}, PlainCase{"empty", "", ""},
        PlainCase{"nothing runs or loads",
                  "<img src=x onerror=alert(1)><script>var a</script><iframe src=\"http://x\">"
                  "</iframe>ok",
                  "var aok"},
        PlainCase{"unclosed markup", "<p><b>жирный <i>курсив", "жирный курсив"},
        PlainCase{"quoted angle brackets", "<a title=\"a > b\">ссылка</a>", "ссылка"},
        PlainCase{"comments and a tag left open", "a<!-- <p>b</p> -->c<img src=", "ac"},
        PlainCase{"a lone less-than sign", "1 < 2 &lt; 3", "1 < 2 < 3"}));

TEST(SearchPlainText, ReadsDeeplyNestedContentWithoutTrouble) {
    // 200000 unclosed tags would exhaust the stack of a parser that recurses once per level.
    // Getting through the call is the main point, so only the start of the text is compared.
    const QString deep = QStringLiteral("начало") + QStringLiteral("<b>").repeated(200000);
    EXPECT_TRUE(searchPlainText(deep).startsWith(QStringLiteral("начало")));
}

TEST(SearchResults, KindsTitlesAndOpeningRequests) {
    const QList<SearchResult> results = parseSearchResults(QJsonDocument::fromJson(R"([
        {"id":"e1","type":"employee","title":"Анна","content":""},
        {"id":7,"type":"news","title":"Новость","content":"<p>a</p>"},
        {"id":"k/1","type":"article","title":"Статья","content":null},
        {"id":"x","type":"event","title":"?"},
        42])")
                                                               .array());
    // Five entries give four results: the bare number 42 is dropped, while the object of unknown
    // type is kept with an empty kind.
    ASSERT_EQ(results.size(), 4);
    EXPECT_EQ(results[0].kind, QStringLiteral("user"));
    EXPECT_EQ(searchKindTitle(results[0].kind), QStringLiteral("Сотрудник"));
    EXPECT_EQ(searchOpeningPath(results[0].kind, results[0].id), QStringLiteral("/employees/e1"));
    // The numeric id 7 in the JSON ends up as text in the path.
    EXPECT_EQ(searchOpeningPath(results[1].kind, results[1].id), QStringLiteral("/news/7"));
    EXPECT_EQ(searchKindTitle(results[2].kind), QStringLiteral("Статья"));
    // The slash within the id is percent-encoded, so "k/1" remains one path segment instead of
    // becoming two.
    EXPECT_EQ(searchOpeningPath(results[2].kind, results[2].id),
              QStringLiteral("/knowledge/k%2F1"));
    EXPECT_EQ(results[3].kind, QString());
    EXPECT_EQ(searchOpeningPath(results[3].kind, results[3].id), QString());
}

TEST(GlobalSearch, SearchesOnlyANonBlankQueryAndOffersTheFourTypes) {
    // No query cache is given, which suffices because this test never calls search().
    GlobalSearch search(static_cast<veltan::session::QueryCache*>(nullptr));
    EXPECT_FALSE(search.canSearch());
    search.setQueryText(QStringLiteral("   "));
    EXPECT_FALSE(search.canSearch());
    // Surrounding spaces do not prevent a search as long as something else is there.
    search.setQueryText(QStringLiteral("  Анна "));
    EXPECT_TRUE(search.canSearch());
    EXPECT_EQ(search.typeLabel(), QStringLiteral("Все типы"));
    search.setType(QStringLiteral("knowledge"));
    EXPECT_EQ(search.typeLabel(), QStringLiteral("Статьи"));
    EXPECT_EQ(search.typeOptions()->rowCount(), 4);
    search.open(QStringLiteral("event"), QStringLiteral("x"));
    EXPECT_EQ(search.openedPath(), QString()) << "a result of no known kind opens nothing";
}

} // namespace
