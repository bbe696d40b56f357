/*
 * Tests the search endpoint: letter case, the type filter, the form of a hit, its order and limit,
 * and how soon a change is found. Queries go through search() as EMPLOYEE, while the records are
 * written as ADMIN. Some tests look for records that are expected in the demo data; the index and
 * order tests make their own, with a unique suffix in the searched word so that other records do
 * not mix into the hits.
 */
#include "demo_portal.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace veltan::portal::testing;

namespace {

// Runs one query and returns the parsed list. The text is percent-encoded, as spaces, quotes, %
// and Cyrillic letters could not stand in the URL as they are; the type is added unencoded. It
// expects 200, so a query that should be refused has to call the API directly.
nlohmann::json search(const std::string& query, const std::string& type) {
    const Answer answer =
        api().get("/api/search?q=" + httplib::detail::encode_query_param(query) + "&type=" + type,
                  tokenOf("EMPLOYEE"));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json();
}

// Looks for one hit with exactly this type and title, at any position. Other hits beside it do not
// matter, so this says nothing about order or number.
bool hasResult(const nlohmann::json& results, const std::string& type, const std::string& title) {
    for (const auto& result : results) {
        if (result["type"] == type && result["title"] == title) {
            return true;
        }
    }
    return false;
}

} // namespace

// The title need not hold the query: "WIREGUARD" has to find the VPN article and "ТЕНДЕРАМ" an
// employee, neither of which shows the word in its title. The query with spaces around it must
// work like the bare word.
TEST(SearchContract, CyrillicMatchesInEveryLetterCase) {
    struct Case {
        std::string query;
        std::string type;
        std::string expectedType;
        std::string expectedTitle;
    };
    // The type asked for and the type in the hit differ for articles: the filter is "knowledge",
    // the result says "article".
    const std::vector<Case> cases = {
        {"орлов", "all", "employee", "Орлов Дмитрий Сергеевич"},
        {"ОРЛОВ", "employee", "employee", "Орлов Дмитрий Сергеевич"},
        {"  оРлОв  ", "all", "employee", "Орлов Дмитрий Сергеевич"},
        {"КАЗАНИ", "news", "news", "Компания Вельтан открывает новый офис в Казани"},
        {"поволжья", "news", "news", "Компания Вельтан открывает новый офис в Казани"},
        {"WIREGUARD", "knowledge", "article", "Инструкция по подключению к VPN"},
        {"ТЕНДЕРАМ", "all", "employee", "Виноградова Ирина Михайловна"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(hasResult(search(c.query, c.type), c.expectedType, c.expectedTitle))
            << c.query << " / " << c.type;
    }
}

TEST(SearchContract, TypeFilterAndResultShape) {
    const auto news = search("хакатон", "news");
    // Stops the test on an empty list, as the loop below would otherwise pass without checking
    // anything.
    ASSERT_FALSE(news.empty());
    for (const auto& result : news) {
        EXPECT_EQ(result["type"], "news");
        EXPECT_TRUE(result["id"].is_string());
        EXPECT_TRUE(result["title"].is_string());
        EXPECT_TRUE(result["content"].is_string());
    }
    const auto articles = search("регламент", "knowledge");
    ASSERT_FALSE(articles.empty());
    for (const auto& result : articles) {
        EXPECT_EQ(result["type"], "article");
        // The id of a hit must open the record itself, so a client can go from the result straight
        // to the article.
        EXPECT_EQ(api()
                      .get("/api/knowledge/" + result["id"].get<std::string>(), tokenOf("EMPLOYEE"))
                      .status,
                  200);
    }
    const auto employees = search("бухгалтер", "employee");
    ASSERT_FALSE(employees.empty());
    for (const auto& result : employees) {
        EXPECT_EQ(api()
                      .get("/api/employees/" + result["id"].get<std::string>(), tokenOf("EMPLOYEE"))
                      .status,
                  200);
    }
    // A query of spaces is accepted with 200 and finds nothing; it neither fails nor lists
    // everything.
    EXPECT_TRUE(search("   ", "all").empty());
    EXPECT_TRUE(search("ничегоподобного", "all").empty());
    // Calls the API directly because search() expects 200, and an unknown type has to give 400
    // with a message.
    const Answer unknownType = api().get("/api/search?q=a&type=files", tokenOf("EMPLOYEE"));
    EXPECT_EQ(unknownType.status, 400);
    EXPECT_FALSE(unknownType.message().empty());
}

// In an SQL LIKE pattern % stands for any run of characters and _ for any single one, so "%_%"
// would match every non-empty text if it reached the pattern unescaped. An empty result shows that
// the characters are taken literally.
TEST(SearchContract, SqlLookingQueriesAreJustText) {
    EXPECT_TRUE(search("' OR 1=1 --", "all").empty());
    EXPECT_TRUE(search("%_%", "all").empty());
}

// Follows one employee through two renames and a deletion. Each search comes straight after the
// write with no waiting, so the index has to be up to date by the time the write is answered.
TEST(SearchContract, IndexFollowsEveryChange) {
    const std::string before = "Щеглов" + uniqueSuffix();
    const std::string after = "Снегирев" + uniqueSuffix();
    const auto account = createEmployee("EMPLOYEE", "some-password");
    const std::string path = "/api/employees/" + account["profile"]["id"].get<std::string>();
    const nlohmann::json renamed{{"name", "Тест"},
                                 {"surname", before},
                                 {"email", account["email"]},
                                 {"position", "Орнитолог"},
                                 {"role", "EMPLOYEE"}};
    ASSERT_EQ(api().patch(path, renamed, tokenOf("ADMIN")).status, 200);
    EXPECT_TRUE(hasResult(search(before, "employee"), "employee", before + " Тест"));

    auto again = renamed;
    again["surname"] = after;
    ASSERT_EQ(api().patch(path, again, tokenOf("ADMIN")).status, 200);
    // The former surname must be gone, which an index that merely adds new text would fail.
    EXPECT_TRUE(search(before, "employee").empty());
    EXPECT_TRUE(hasResult(search(after, "all"), "employee", after + " Тест"));

    ASSERT_EQ(api().remove(path, tokenOf("ADMIN")).status, 200);
    EXPECT_TRUE(search(after, "all").empty());
}

// Covers queries of two characters, "ОР" and a quote with one letter, and quotes as part of the
// searched text. The quoted word is also sent in capitals, so case is ignored there as well.
TEST(SearchContract, ShortQueriesAndQuotesAreSearchedToo) {
    EXPECT_TRUE(hasResult(search("ОР", "employee"), "employee", "Орлов Дмитрий Сергеевич"));
    const std::string title = "Статья про \"кавычки\" в поиске";
    ASSERT_EQ(api()
                  .post("/api/knowledge", {{"title", title}, {"content", "<p>текст</p>"}},
                        tokenOf("ADMIN"))
                  .status,
              201);
    EXPECT_TRUE(hasResult(search("\"КАВЫЧКИ\"", "knowledge"), "article", title));
    EXPECT_TRUE(hasResult(search("\"к", "knowledge"), "article", title));
}

// Hits are listed as the lists list them and cut at fifty per kind: people by surname, name and
// id compared as bytes, publications newest first.
TEST(SearchContract, HitsComeInListOrderAndAtMostFiftyPerKind) {
    const std::string word = "Зяблик" + uniqueSuffix();
    std::vector<std::string> surnames;
    // 7 and 52 share no factor, so (i * 7) % 52 takes each value from 0 to 51 once, out of order:
    // 0, 7, 14 and so on. The letter is that value modulo 26, which gives a0, h7, o14 and, for i =
    // 4, c28. Each letter occurs twice.
    for (int i = 0; i < 52; ++i) {
        // Created in an order that is not the order of the hits.
        surnames.push_back(word + std::string(1, static_cast<char>('a' + (i * 7) % 52 % 26)) +
                           std::to_string((i * 7) % 52));
    }
    // createEmployee() is not given a surname, so each account is renamed by a patch afterwards.
    for (const std::string& surname : surnames) {
        const auto account = createEmployee("EMPLOYEE", "some-password");
        const std::string path = "/api/employees/" + account["profile"]["id"].get<std::string>();
        ASSERT_EQ(api()
                      .patch(path,
                             {{"name", "Тест"},
                              {"surname", surname},
                              {"email", account["email"]},
                              {"position", "Орнитолог"},
                              {"role", "EMPLOYEE"}},
                             tokenOf("ADMIN"))
                      .status,
                  200);
    }
    // std::string compares byte by byte, the order the portal is expected to use: e30 comes before
    // e4. The last two after sorting are the ones ending in z25 and z51, and these are cut off by
    // the limit of fifty.
    std::sort(surnames.begin(), surnames.end());
    const auto people = search(word, "employee");
    // Has to stop the test on a mismatch, since the loop uses the same index for surnames.
    ASSERT_EQ(people.size(), 50u);
    for (std::size_t i = 0; i < people.size(); ++i) {
        EXPECT_EQ(people[i]["title"], surnames[i] + " Тест");
    }

    const std::string older = "Старая " + word;
    const std::string newer = "Новая " + word;
    for (const std::string& title : {older, newer}) {
        ASSERT_EQ(api()
                      .post("/api/knowledge", {{"title", title}, {"content", "<p>текст</p>"}},
                            tokenOf("ADMIN"))
                      .status,
                  201);
    }
    // The same word now matches 52 people and two articles. People are cut to 50 and come first,
    // so the articles stand at 50 and 51, the later one ahead.
    const auto articles = search(word, "all");
    ASSERT_EQ(articles.size(), 52u);
    EXPECT_EQ(articles[50]["title"], newer);
    EXPECT_EQ(articles[51]["title"], older);
}
