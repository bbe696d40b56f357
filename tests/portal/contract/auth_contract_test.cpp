/*
 * Checks over HTTP how the portal signs accounts in, renews their tokens and ends their sessions.
 * Tests that need special token lifetimes or their own row counts start a portal with startPortal
 * and talk to it through a local ApiClient; the others go through api(). Tests that change, reset
 * or delete an account first make one with createEmployee, so the demo accounts stay as other
 * tests expect them. Where a token must stop working, it is used with success beforehand, so the
 * later 401 can only come from the step in between.
 */
#include "demo_portal.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <thread>

using namespace veltan::portal::testing;

TEST(AuthContract, LoginAnswersExactly200WithTokensAndUserProfile) {
    const DemoLogin login = demoLogin("MANAGER");
    const Answer answer =
        api().post("/api/auth/login", {{"email", login.email}, {"password", login.password}});
    // ASSERT, not EXPECT: the body of a refused login lacks the keys read below.
    ASSERT_EQ(answer.status, 200);
    const auto body = answer.json();
    EXPECT_TRUE(body["access_token"].is_string());
    EXPECT_TRUE(body["refresh_token"].is_string());
    // The two must differ because each is refused where the other is expected, as the test of
    // /api/auth/me shows.
    EXPECT_NE(body["access_token"], body["refresh_token"]);
    const auto& user = body["user"];
    EXPECT_TRUE(user["id"].is_string());
    EXPECT_EQ(user["email"], login.email);
    EXPECT_EQ(user["role"], "MANAGER");
    EXPECT_TRUE(user["profile"]["id"].is_string());
    // An account has two ids. The administrator's password reset takes the account id, while
    // changing or deleting an employee takes the profile id, so mixing them up must show.
    EXPECT_NE(user["profile"]["id"], user["id"]);
    EXPECT_EQ(user["profile"]["fullName"], "Орлов Дмитрий Сергеевич");
}

TEST(AuthContract, EmailIsMatchedWithoutRegardToLetterCase) {
    const DemoLogin login = demoLogin("EMPLOYEE");
    std::string shouted = login.email;
    for (char& c : shouted) {
        // std::toupper is undefined for negative values, which a plain char may hold, hence the
        // cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(
        api().post("/api/auth/login", {{"email", shouted}, {"password", login.password}}).status,
        200);
}

TEST(AuthContract, RefusedLoginsAre401WithRussianMessage) {
    const DemoLogin login = demoLogin("ADMIN");
    // A wrong password for a known address and an unknown address must get the same status and
    // text, so the answer does not tell which addresses have an account. This costs the ADMIN
    // login one failed attempt.
    const std::vector<nlohmann::json> refused = {
        {{"email", login.email}, {"password", "wrong-password"}},
        {{"email", "nobody@veltan.ru"}, {"password", login.password}},
    };
    for (const auto& body : refused) {
        const Answer answer = api().post("/api/auth/login", body);
        EXPECT_EQ(answer.status, 401) << body.dump();
        EXPECT_EQ(answer.message(), "Неверная почта или пароль");
    }
}

TEST(AuthContract, RepeatedFailuresForOneEmailAreSlowedDown) {
    // A new account takes the failures, so the throttling does not lock a demo login that other
    // tests need.
    const nlohmann::json employee = createEmployee("EMPLOYEE", "correct-password");
    const std::string email = employee["email"];
    // Guesses 0 to 4 are five plain refusals; the sixth request is the first to be slowed down.
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_EQ(api()
                      .post("/api/auth/login",
                            {{"email", email}, {"password", "guess-" + std::to_string(attempt)}})
                      .status,
                  401);
    }
    // The password is correct this time, so 429 shows that the limit holds whatever password is
    // sent.
    const Answer throttled =
        api().post("/api/auth/login", {{"email", email}, {"password", "correct-password"}});
    EXPECT_EQ(throttled.status, 429);
    EXPECT_FALSE(throttled.message().empty());
    EXPECT_FALSE(throttled.header("Retry-After").empty());
    // Another e-mail is not affected.
    EXPECT_NO_THROW(signInAs("EMPLOYEE"));
}

TEST(AuthContract, RefreshGivesNewTokensAndTheRefreshTokenStaysUsable) {
    const SignIn signIn = signInAs("EMPLOYEE");
    const Answer first = api().post("/api/auth/refresh", {{"refresh_token", signIn.refreshToken}});
    ASSERT_EQ(first.status, 200);
    const std::string newAccess = first.json()["access_token"];
    // A renewal has to issue another access token, not repeat the one from the sign-in.
    EXPECT_NE(newAccess, signIn.accessToken);
    EXPECT_TRUE(first.json()["refresh_token"].is_string());
    EXPECT_EQ(api().get("/api/main", newAccess).status, 200);
    // "Запомнить меня" keeps the sign-in's refresh token for the next start: it still works.
    EXPECT_EQ(api().post("/api/auth/refresh", {{"refresh_token", signIn.refreshToken}}).status,
              200);
}

TEST(AuthContract, MeTakesTheRefreshTokenAsBearerAndAnswersLikeLogin) {
    const SignIn signIn = signInAs("ADMIN");
    // Goes through send because the refresh token travels in the Authorization header and the
    // request has no body; post would always send JSON.
    const Answer me = api().send("POST", "/api/auth/me", "", "", signIn.refreshToken);
    ASSERT_EQ(me.status, 200);
    const auto body = me.json();
    EXPECT_TRUE(body["access_token"].is_string());
    EXPECT_TRUE(body["refresh_token"].is_string());
    EXPECT_EQ(body["user"]["role"], "ADMIN");
    EXPECT_EQ(body["user"]["id"], signIn.user["id"]);
    EXPECT_EQ(body["user"]["profile"]["fullName"], signIn.user["profile"]["fullName"]);

    // Neither token kind stands in for the other.
    EXPECT_EQ(api().send("POST", "/api/auth/me", "", "", signIn.accessToken).status, 401);
    // The other direction: an ordinary route refuses the refresh token as a bearer.
    EXPECT_EQ(api().get("/api/main", signIn.refreshToken).status, 401);
    // The request is well formed and only the token is unknown, so it is 401 and not the 400 of
    // malformed input.
    EXPECT_EQ(api().post("/api/auth/refresh", {{"refresh_token", "not-a-token"}}).status, 401);
}

// Two sign-ins of one account stand for two devices; the password is changed from the first, and
// the second must lose both its tokens.
TEST(AuthContract, OwnPasswordChangeEndsOtherSessionsButKeepsThisOne) {
    const nlohmann::json employee = createEmployee("EMPLOYEE", "first-password");
    const std::string email = employee["email"];
    const SignIn laptop = api().signIn(email, "first-password");
    const SignIn phone = api().signIn(email, "first-password");
    // Known to the portal before its session ends.
    ASSERT_EQ(api().get("/api/main", phone.accessToken).status, 200);

    // A wrong old password is 400, since the caller's own token is valid. It must change nothing:
    // the next request still gives "first-password" as the old one.
    EXPECT_EQ(api()
                  .post("/api/employees/change-password",
                        {{"password", "wrong-old-one"}, {"newPassword", "second-password"}},
                        laptop.accessToken)
                  .status,
              400);
    ASSERT_EQ(api()
                  .post("/api/employees/change-password",
                        {{"password", "first-password"}, {"newPassword", "second-password"}},
                        laptop.accessToken)
                  .status,
              200);

    // The session that made the change keeps the access and refresh tokens it had before, with no
    // new sign-in.
    EXPECT_EQ(api().get("/api/main", laptop.accessToken).status, 200);
    EXPECT_EQ(api().post("/api/auth/refresh", {{"refresh_token", laptop.refreshToken}}).status,
              200);
    EXPECT_EQ(api().get("/api/main", phone.accessToken).status, 401);
    EXPECT_EQ(api().post("/api/auth/refresh", {{"refresh_token", phone.refreshToken}}).status, 401);
    EXPECT_EQ(
        api().post("/api/auth/login", {{"email", email}, {"password", "first-password"}}).status,
        401);
    EXPECT_NO_THROW(api().signIn(email, "second-password"));
}

TEST(AuthContract, AdministratorResetEndsEverySessionOfThatAccount) {
    const nlohmann::json employee = createEmployee("EMPLOYEE", "first-password");
    const SignIn session = api().signIn(employee["email"], "first-password");
    // The reset route takes the account id, not the profile id, and its body has no old password
    // because an administrator sends it.
    const std::string accountId = employee["id"];
    ASSERT_EQ(api().get("/api/main", session.accessToken).status, 200);

    const Answer reset = api().post("/api/employees/change-password/" + accountId,
                                    {{"newPassword", "reset-by-admin"}}, tokenOf("ADMIN"));
    ASSERT_EQ(reset.status, 200);
    // Unlike a change made by the owner, no session is spared: the account's only one loses its
    // access and its refresh token.
    EXPECT_EQ(api().get("/api/main", session.accessToken).status, 401);
    EXPECT_EQ(api().post("/api/auth/refresh", {{"refresh_token", session.refreshToken}}).status,
              401);
    EXPECT_NO_THROW(api().signIn(employee["email"], "reset-by-admin"));
}

TEST(AuthContract, ExpiredAccessTokenIs401AndRefreshRenewsIt) {
    // Token lifetimes are set when the portal starts, so this test needs one of its own, with
    // access tokens that last one second.
    const auto shortLived = startPortal({"--demo", "--fast-hash", "--access-ttl", "1"});
    ApiClient client(shortLived->port());
    const SignIn signIn = signInAs("EMPLOYEE", client);
    // Has to run within that second after the sign-in.
    EXPECT_EQ(client.get("/api/news", signIn.accessToken).status, 200);

    // 1100 ms is 100 ms past the lifetime, so the token has expired by the next request.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Answer expired = client.get("/api/news", signIn.accessToken);
    EXPECT_EQ(expired.status, 401);
    EXPECT_FALSE(expired.message().empty());

    const Answer renewed =
        client.post("/api/auth/refresh", {{"refresh_token", signIn.refreshToken}});
    ASSERT_EQ(renewed.status, 200);
    // The renewed token lasts one second as well, so it is used at once.
    EXPECT_EQ(client.get("/api/news", renewed.json()["access_token"]).status, 200);
}

// A session whose last refresh token expired is gone at the next sign-in, and with it every
// access token it issued, even one set to live longer and used just before.
TEST(AuthContract, AnAccessTokenEndsWithItsSessionWhateverItsOwnLifetime) {
    // The access token could live 3600 seconds but the refresh token only one, so after the pause
    // only the end of the session can explain a 401.
    const auto portal =
        startPortal({"--demo", "--fast-hash", "--access-ttl", "3600", "--refresh-ttl", "1"});
    ApiClient client(portal->port());
    const SignIn signIn = signInAs("EMPLOYEE", client);
    ASSERT_EQ(client.get("/api/main", signIn.accessToken).status, 200);

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    signInAs("MANAGER", client); // purges what has expired
    EXPECT_EQ(client.get("/api/main", signIn.accessToken).status, 401);
}

// Renewals do not pile up token rows, and the sign-in's refresh token survives them all.
TEST(AuthContract, RenewalsKeepTokenRowsBounded) {
    // A portal of its own, so the rows counted below come from this test alone.
    const auto portal = startPortal({"--demo", "--fast-hash"});
    ApiClient client(portal->port());
    const SignIn signIn = signInAs("EMPLOYEE", client);
    ASSERT_EQ(client.get("/api/main", signIn.accessToken).status, 200);
    std::string latest;
    // Each round renews with the sign-in's token, not the latest one. Without clean-up, the
    // sign-in and 60 renewals would leave 61 access tokens, far over the limit of 6 checked below.
    for (int i = 0; i < 60; ++i) {
        const Answer renewed =
            client.post("/api/auth/refresh", {{"refresh_token", signIn.refreshToken}});
        ASSERT_EQ(renewed.status, 200) << i;
        latest = renewed.json()["refresh_token"];
    }
    EXPECT_EQ(client.post("/api/auth/refresh", {{"refresh_token", latest}}).status, 200);
    // Renewals ended the sign-in's access token with the other old ones.
    EXPECT_EQ(client.get("/api/main", signIn.accessToken).status, 401);
    // Counts rows in the portal's stored data, because no answer of the API shows how many tokens
    // are kept.
    const auto count = [&](const char* table) {
        return storedRowCount(portal->dataDirectory(), table);
    };
    // The lower bound matters too: an empty table would meet the upper one although the session
    // must still have a refresh token.
    EXPECT_GE(count("refresh_tokens"), 1);
    EXPECT_LE(count("refresh_tokens"), 6);
    EXPECT_LE(count("access_tokens"), 6);
}

// A token stands for its account as it is now: a changed role or a deleted account counts from
// the very next request, however recently the token was used.
TEST(AuthContract, TheAccountBehindATokenIsReadAsItIsNow) {
    const nlohmann::json account = createEmployee("MANAGER", "manager-password");
    const std::string profileId = account["profile"]["id"];
    const SignIn manager = api().signIn(account["email"], "manager-password");
    // Sends the same kind of request with the same token each time, so a different status can only
    // come from the account. The suffix keeps the titles distinct.
    const auto publish = [&] {
        return api()
            .post("/api/news", {{"title", "Новость " + uniqueSuffix()}, {"content", "x"}},
                  manager.accessToken)
            .status;
    };
    ASSERT_EQ(publish(), 201);

    // Name, surname and e-mail go back unchanged; the role is what the next check depends on.
    ASSERT_EQ(api()
                  .patch("/api/employees/" + profileId,
                         {{"name", account["profile"]["name"]},
                          {"surname", account["profile"]["surname"]},
                          {"email", account["email"]},
                          {"position", "Инженер"},
                          {"role", "EMPLOYEE"}},
                         tokenOf("ADMIN"))
                  .status,
              200);
    // 403, not 401: the session is still valid, but the account may no longer publish.
    EXPECT_EQ(publish(), 403);

    ASSERT_EQ(api().remove("/api/employees/" + profileId, tokenOf("ADMIN")).status, 200);
    // With the account deleted the token stands for nobody, so the answer turns from 403 into 401.
    EXPECT_EQ(api().get("/api/main", manager.accessToken).status, 401);
}
