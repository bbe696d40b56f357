#include "demo_portal.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace veltan::portal::testing;

namespace {

Answer signInAttempt(ApiClient& client, const std::string& email, const std::string& password) {
    return client.post("/api/auth/login", {{"email", email}, {"password", password}});
}

} // namespace

// An e-mail longer than any address can be is refused before it is hashed or remembered,
// so a flood of them leaves the portal's memory where it was.
TEST(SignInAbuseContract, OverlongEmailsAreRefusedAndNotKept) {
    const auto portal = startPortal({"--fast-hash"});
    ApiClient client(portal->port());
    const std::string domain = "@veltan.ru";
    struct Case {
        std::size_t bytes;
        int status;
    };
    for (const Case& c : std::vector<Case>{{254, 401}, {255, 400}}) {
        const std::string email = std::string(c.bytes - domain.size(), 'a') + domain;
        EXPECT_EQ(signInAttempt(client, email, "wrong").status, c.status) << c.bytes;
    }

    // A body beyond the sign-in's 16 KiB is refused before it is read.
    const long before = portal->residentKiB();
    for (int i = 0; i < 12; ++i) {
        const std::string email = std::string(10 << 20, static_cast<char>('a' + i)) + domain;
        ASSERT_EQ(signInAttempt(client, email, "wrong").status, 413) << i;
    }
    EXPECT_LT(portal->residentKiB() - before, 100 * 1024);
}

// Once an e-mail is locked out, a burst of parallel guesses gets one try at most.
TEST(SignInAbuseContract, ParallelGuessesAfterLockOutTryAtMostOnce) {
    const auto portal = startPortal({"--demo", "--fast-hash"});
    ApiClient client(portal->port());
    const DemoLogin victim = demoLogin("EMPLOYEE");
    int retryAfter = 0;
    for (int i = 0; i < 10 && retryAfter == 0; ++i) {
        const Answer answer = signInAttempt(client, victim.email, "wrong");
        if (answer.status == 429) {
            retryAfter = std::stoi(answer.header("Retry-After"));
        }
    }
    ASSERT_GT(retryAfter, 0);
    std::this_thread::sleep_for(std::chrono::seconds(retryAfter));

    std::atomic<int> tried = 0;
    std::vector<std::thread> guesses;
    for (int i = 0; i < 40; ++i) {
        guesses.emplace_back([&] {
            ApiClient own(portal->port());
            if (signInAttempt(own, victim.email, "wrong").status == 401) {
                ++tried;
            }
        });
    }
    for (std::thread& guess : guesses) {
        guess.join();
    }
    EXPECT_LE(tried.load(), 1);
}

// Guessing the current password through the password change is throttled like sign-in.
TEST(SignInAbuseContract, WrongCurrentPasswordsShareTheSignInThrottle) {
    const auto account = createEmployee("EMPLOYEE", "right-password");
    const SignIn session = api().signIn(account["email"], "right-password");
    int lastStatus = 0;
    for (int i = 0; i < 10 && lastStatus != 429; ++i) {
        lastStatus = api()
                         .post("/api/employees/change-password",
                               {{"password", "wrong-password"}, {"newPassword", "new-password-1"}},
                               session.accessToken)
                         .status;
    }
    EXPECT_EQ(lastStatus, 429);
    EXPECT_EQ(signInAttempt(api(), account["email"], "right-password").status, 429);
}
