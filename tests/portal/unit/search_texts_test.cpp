/*
 * Compares the substring index with a plain scan over the same texts. Both return record numbers
 * in ascending order, cut off at a limit. Random texts cover the general case, and a small fixed
 * set covers the borders between texts.
 */
#include "api/search_texts.h"

#include <gtest/gtest.h>

#include <random>

using namespace veltan::portal;

namespace {

// The reference answer: slow, but simple enough to judge the index by. A record is listed once
// however often it holds the query.
std::vector<std::size_t> everyHolder(const std::vector<std::string>& texts,
                                     const std::string& query, std::size_t limit) {
    std::vector<std::size_t> found;
    for (std::size_t record = 0; record < texts.size() && found.size() < limit; ++record) {
        if (texts[record].find(query) != std::string::npos) {
            found.push_back(record);
        }
    }
    return found;
}

} // namespace

// Many short texts of a few letters, Cyrillic among them, so runs repeat and collide in buckets:
// what the index finds is what reading every text finds, in the same order and cut.
TEST(SearchTexts, FindsWhatReadingEveryTextFinds) {
    const std::vector<std::string> letters = {"а", "б", "в", "и", "н", "a", "b", " ", "ё"};
    // The fixed seed makes a failing query come back on the next run.
    std::mt19937 random(20261218);
    const auto word = [&](int length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += letters[random() % letters.size()];
        }
        return text;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 11 letters, so empty texts are among them.
        texts.push_back(word(static_cast<int>(random() % 12)));
    }
    const SearchTexts index(texts);
    for (int i = 0; i < 400; ++i) {
        // One to five letters make one to ten bytes, since a Cyrillic letter takes two. Queries
        // thus fall on both sides of whatever run length the index uses.
        const std::string query = word(1 + static_cast<int>(random() % 5));
        // The limits cut at the first hit, cut somewhere in the middle, and never cut, 5000 being
        // more than the 3000 texts.
        for (const std::size_t limit : {std::size_t{1}, std::size_t{50}, std::size_t{5000}}) {
            ASSERT_EQ(index.find(query, limit), everyHolder(texts, query, limit))
                << query << " limit " << limit;
        }
    }
}

TEST(SearchTexts, NeverMatchesAcrossTwoTextsAndBearsEmptyOnes) {
    // Joined end to end, "иван", "" and "ов" would contain "нов", though no single text does. "bи"
    // would appear only if the last text ran on into the first.
    const SearchTexts index({"иван", "", "ов", "петров", "ab"});
    EXPECT_EQ(index.find("нов", 50), std::vector<std::size_t>{});
    EXPECT_EQ(index.find("ов", 50), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(index.find("bи", 50), std::vector<std::size_t>{});
    EXPECT_EQ(index.find("иван", 0), std::vector<std::size_t>{});
    EXPECT_EQ(SearchTexts({}).find("иван", 50), std::vector<std::size_t>{});
}
