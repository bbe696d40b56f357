#include "api/answer_cache.h"
#include "http/forwarded_client.h"

#include <gtest/gtest.h>

using namespace veltan::portal;

namespace {

HeaderMap headersOf(std::initializer_list<std::pair<std::string, std::string>> list) {
    HeaderMap headers;
    for (const auto& [name, value] : list) {
        headers.emplace(name, value);
    }
    return headers;
}

} // namespace

// The forwarded headers name the client only when a trusted proxy sent them; a client talking to
// the portal directly gets nothing from forging them, and neither does one that puts its own
// guess in front of what the proxy appended.
TEST(ForwardedClient, OnlyATrustedProxyNamesTheClient) {
    const std::vector<std::string> trusted = {"10.0.0.1", "10.0.0.2"};
    struct Case {
        const char* name;
        std::string peer;
        HeaderMap headers;
        std::string client;
    };
    const std::vector<Case> cases = {
        {"trusted, X-Forwarded-For", "10.0.0.1", headersOf({{"X-Forwarded-For", "192.0.2.7"}}),
         "192.0.2.7"},
        {"trusted, X-Real-IP", "10.0.0.1", headersOf({{"X-Real-IP", "192.0.2.8"}}), "192.0.2.8"},
        {"untrusted peer forges both", "192.0.2.9",
         headersOf({{"X-Forwarded-For", "198.51.100.1"}, {"X-Real-IP", "198.51.100.2"}}),
         "192.0.2.9"},
        {"forged hop left of the real one", "10.0.0.1",
         headersOf({{"X-Forwarded-For", "198.51.100.1, 192.0.2.7"}}), "192.0.2.7"},
        {"chain of trusted proxies", "10.0.0.1",
         headersOf({{"X-Forwarded-For", "192.0.2.7, 10.0.0.2"}}), "192.0.2.7"},
        {"two header lines", "10.0.0.1",
         headersOf({{"X-Forwarded-For", "198.51.100.1"}, {"X-Forwarded-For", "192.0.2.7"}}),
         "192.0.2.7"},
        {"not an address, X-Real-IP instead", "10.0.0.1",
         headersOf({{"X-Forwarded-For", "unknown"}, {"X-Real-IP", "192.0.2.8"}}), "192.0.2.8"},
        {"nothing valid", "10.0.0.1", headersOf({{"X-Forwarded-For", "<script>"}}), "10.0.0.1"},
        {"no headers", "10.0.0.1", headersOf({}), "10.0.0.1"},
        {"IPv6 spelled two ways", "10.0.0.1", headersOf({{"X-Real-IP", "2001:DB8:0:0::1"}}),
         "2001:db8::1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forwardedClient(c.peer, c.headers, trusted), c.client) << c.name;
    }
    EXPECT_EQ(canonicalAddress("::ffff:127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(canonicalAddress("localhost"), "");
}

TEST(KeptAnswerTags, IfNoneMatchListsAreReadAsRfc9110Says) {
    const std::string tag = "\"abc\"";
    struct Case {
        std::string header;
        bool matches;
    };
    for (const Case& c : std::vector<Case>{{"\"abc\"", true},
                                           {"W/\"abc\"", true},
                                           {"\"x\", \"abc\"", true},
                                           {" \"x\" ,\t\"abc\" ", true},
                                           {"*", true},
                                           {"\"abcd\"", false},
                                           {"abc", false},
                                           {"", false},
                                           {",,", false}}) {
        EXPECT_EQ(tagListMatches(c.header, tag), c.matches) << c.header;
    }
}

// An answer kept for one data version is built once however many ask for it at once, built
// anew once a write has counted, and built anew when its time is over.
TEST(KeptAnswerCache, BuildsOncePerVersionAndTime) {
    AnswerCache cache;
    int builds = 0;
    const auto build = [&builds] {
        ++builds;
        return BuiltAnswer{std::string(2000, 'x') + std::to_string(builds), 1000};
    };
    const DataVersion first{1, 0, 0, 0, 0};
    const auto a = cache.get("k", first, 10, build);
    EXPECT_EQ(cache.get("k", first, 20, build), a);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(a->gzip.empty());
    EXPECT_NE(a->gzipTag, a->identityTag);
    const auto b = cache.get("k", DataVersion{2, 0, 0, 0, 0}, 30, build);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(b->identityTag, a->identityTag);
    // A request that saw older data builds its own answer and leaves the newer one kept.
    cache.get("k", first, 40, build);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(cache.get("k", DataVersion{2, 0, 0, 0, 0}, 50, build), b);
    cache.get("k", DataVersion{2, 0, 0, 0, 0}, 1000, build);
    EXPECT_EQ(builds, 4);
}
