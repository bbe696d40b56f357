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
    throttle.recordFailure("USER@veltan.ru", start);
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start), 1);
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start + 1000), 0);
    throttle.recordFailure("user@veltan.ru", start + 1000);
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", start + 1000), 2);
    EXPECT_EQ(throttle.secondsToWait("other@veltan.ru", start + 1000), 0);
}

TEST(LoginThrottle, WaitIsCappedAndSuccessClearsIt) {
    LoginThrottle throttle;
    std::int64_t now = 0;
    for (int i = 0; i < 30; ++i) {
        now += 120'000;
        throttle.recordFailure("user@veltan.ru", now);
    }
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", now), 60);
    throttle.recordSuccess("user@veltan.ru");
    EXPECT_EQ(throttle.secondsToWait("user@veltan.ru", now), 0);
}
