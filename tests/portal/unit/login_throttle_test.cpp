/*
 * Checks the slowing down of repeated sign-in attempts, counted both by e-mail and by client
 * address. An attempt can be recorded after it failed, or reserved beforehand and cleared by a
 * success. Times go in as milliseconds and waits come back as whole seconds, with 0 meaning go
 * ahead. The last test covers the bounded counter with keys of its own.
 */
#include "security/attempt_counter.h"
#include "security/login_throttle.h"

#include <gtest/gtest.h>

using veltan::portal::LoginThrottle;

TEST(LoginThrottle, FreeAttemptsThenDoublingWaits) {
    LoginThrottle throttle;
    const std::int64_t start = 1'000'000;
    for (int i = 0; i < LoginThrottle::kFreeAttempts - 1; ++i) {
        throttle.recordFailure("user@veltan.ru", start);
        EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start), 0);
    }
    // This failure uses up the free attempts and starts the first wait, one second. The capitals
    // must land on the same counter, or changing case would give fresh attempts.
    throttle.recordFailure("USER@veltan.ru", start);
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start), 1);
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start + 1000), 0);
    throttle.recordFailure("user@veltan.ru", start + 1000);
    // The second wait is twice the first and runs from the latest failure.
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start + 1000), 2);
    EXPECT_EQ(throttle.secondsToWait("other@veltan.ru", start + 1000), 0);
}

TEST(LoginThrottle, WaitIsCappedAndSuccessClearsIt) {
    LoginThrottle throttle;
    std::int64_t now = 0;
    for (int i = 0; i < 30; ++i) {
        // Failures come two minutes apart, longer than the longest wait, so waiting one out does
        // not reset the count. Doubling from one second would pass the cap at the seventh wait, 64
        // seconds.
        now += 120'000;
        throttle.recordFailure("user@veltan.ru", now);
    }
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", now), 60);
    throttle.recordSuccess("user@veltan.ru");
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", now), 0);
}

TEST(LoginThrottle, ReservationTakesTheAttemptBeforeHashing) {
    LoginThrottle throttle;
    const std::int64_t now = 5'000'000;
    for (int i = 0; i < LoginThrottle::kFreeAttempts; ++i) {
        // A reservation counts as a failure until a success clears it, so parallel attempts cannot
        // all slip in before the first result is known.
        ASSERT_EQ(throttle.reserve("user@veltan.ru", "10.0.0.1", now), 0) << i;
    }
    // Locked out: of many attempts at the same moment none goes ahead until the wait is over,
    // and then exactly one.
    EXPECT_GT(throttle.reserve("user@veltan.ru", "10.0.0.1", now), 0);
    int goneAhead = 0;
    for (int i = 0; i < 40; ++i) {
        // The one-second wait is just over at now + 1000. The first call goes ahead and at once
        // starts a longer wait, which stops the other 39. The new address does not help, because
        // the e-mail is what is locked.
        goneAhead += throttle.reserve("user@veltan.ru", "10.0.0.2", now + 1000) == 0 ? 1 : 0;
    }
    EXPECT_EQ(goneAhead, 1);
    throttle.recordSuccess("user@veltan.ru", "10.0.0.2");
    EXPECT_EQ(throttle.reserve("user@veltan.ru", "10.0.0.2", now + 1000), 0);
}

TEST(LoginThrottle, OneAddressGuessingManyEmailsIsSlowedDown) {
    LoginThrottle throttle;
    const std::int64_t now = 5'000'000;
    for (int i = 0; i < LoginThrottle::kFreeAttemptsPerAddress; ++i) {
        // Each e-mail is used once, so only the count for the address grows.
        ASSERT_EQ(throttle.reserve("user" + std::to_string(i) + "@x.ru", "10.0.0.1", now), 0);
    }
    EXPECT_GT(throttle.reserve("fresh@x.ru", "10.0.0.1", now), 0);
    // The same e-mail goes ahead from another address, which shows that the refusal above came
    // from the address.
    EXPECT_EQ(throttle.reserve("fresh@x.ru", "10.0.0.9", now), 0);
}

TEST(LoginThrottle, SuccessesDoNotAddUpForAnAddress) {
    LoginThrottle throttle;
    for (int i = 0; i < 3 * LoginThrottle::kFreeAttemptsPerAddress; ++i) {
        ASSERT_EQ(throttle.reserve("user@x.ru", "10.0.0.1", 1000), 0) << i;
        // Without this giving the reservation back, many people signing in from one shared address
        // would lock each other out.
        throttle.recordSuccess("user@x.ru", "10.0.0.1");
    }
}

TEST(AttemptCounter, KeepsAtMostItsCapacityDroppingTheLeastRecentlyUsed) {
    // The first failure already starts a wait here, so a wait above zero shows that a key is still
    // held. The capacity is three keys.
    veltan::portal::AttemptCounter counter(1, 3);
    for (const char* key : {"a", "b", "c"}) {
        counter.recordFailure(key, 1000);
    }
    counter.recordFailure("a", 1000); // "b" is now the least recently used
    counter.recordFailure(std::string(1 << 20, 'x'), 1000);
    EXPECT_EQ(counter.size(), 3u);
    EXPECT_GT(counter.secondsToWait("a", 1000), 0);
    EXPECT_EQ(counter.secondsToWait("b", 1000), 0);
    EXPECT_GT(counter.secondsToWait("c", 1000), 0);
}
