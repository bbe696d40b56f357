/*
 * Checks how long a signed-in caller, once looked up, may be reused without another lookup. An
 * entry is kept under a key together with the data version it was read at, and a find passes the
 * current version and time. The entry holds while the areas that can affect a caller are unchanged
 * and its token has not expired. Time is passed in, so the tests need no clock.
 */
#include "api/kept_callers.h"

#include <gtest/gtest.h>

using namespace veltan::portal;

namespace {

SessionOwner ownerUntil(Millis expiresAt) {
    SessionOwner owner;
    owner.sessionId = "7";
    owner.account.id = "3";
    owner.account.role = "MANAGER";
    owner.tokenExpiresAt = expiresAt;
    return owner;
}

// Starts from all-zero counters and advances one, as a write to that area would.
DataVersion bumped(DataArea area) {
    DataVersion version{};
    ++version[static_cast<std::size_t>(area)];
    return version;
}

} // namespace

TEST(KeptCallers, AKeptCallerLastsUntilAWriteThatMayChangeItOrItsToken) {
    struct Case {
        const char* name;
        DataVersion later;
        Millis at;
        bool kept;
    };
    // The token expires at 1000, and a find at exactly 1000 already misses. Writes to news or
    // files leave the caller kept, because they cannot change an account, its role or its session.
    const Case cases[] = {
        {"same version", DataVersion{}, 100, true},
        {"news written", bumped(DataArea::News), 100, true},
        {"files written", bumped(DataArea::Files), 100, true},
        {"people written", bumped(DataArea::People), 100, false},
        {"departments written", bumped(DataArea::Departments), 100, false},
        {"sessions ended", bumped(DataArea::Sessions), 100, false},
        {"token expired", DataVersion{}, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case keeps a find that misses from influencing the next one.
        KeptCallers kept;
        kept.keep("digest", DataVersion{}, ownerUntil(1000));
        const auto found = kept.find("digest", c.later, c.at);
        EXPECT_EQ(found.has_value(), c.kept);
        if (found) {
            EXPECT_EQ(found->account.role, "MANAGER");
        }
        EXPECT_FALSE(kept.find("other digest", c.later, c.at));
    }
}

TEST(KeptCallers, KeepingAtAnotherVersionOrBeyondCapacityForgetsTheRest) {
    // With room for two, keeping "c" must push out "a". The fate of "b" is left open here, so the
    // cache is free to drop more than one entry.
    KeptCallers kept(2);
    kept.keep("a", DataVersion{}, ownerUntil(1000));
    kept.keep("b", DataVersion{}, ownerUntil(1000));
    kept.keep("c", DataVersion{}, ownerUntil(1000));
    EXPECT_FALSE(kept.find("a", DataVersion{}, 0));
    EXPECT_TRUE(kept.find("c", DataVersion{}, 0));

    // A request that read an older version keeps last: the newer entries go, never mix.
    kept.keep("new", bumped(DataArea::Sessions), ownerUntil(1000));
    kept.keep("old", DataVersion{}, ownerUntil(1000));
    EXPECT_FALSE(kept.find("new", bumped(DataArea::Sessions), 0));
    EXPECT_FALSE(kept.find("old", bumped(DataArea::Sessions), 0));
    EXPECT_TRUE(kept.find("old", DataVersion{}, 0));
}
