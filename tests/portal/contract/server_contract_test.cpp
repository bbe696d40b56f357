/*
 * Tests the portal as a running server: what it prints at the start, its headers for browsers, its
 * access log, gzip and a restart. Most tests send requests to the shared demo portal and then look
 * at the answer, the output or the log. The restart test starts two portals of its own, one after
 * the other, on the same directory.
 */
#include "demo_portal.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>

using namespace veltan::portal::testing;

TEST(ServerContract, FirstLineNamesTheListeningPortAndDemoAccountsFollow) {
    const std::string output = demoPortal().output();
    EXPECT_TRUE(std::regex_search(output, std::regex("^listening on 127\\.0\\.0\\.1:[0-9]+\n")));
    EXPECT_EQ(output.substr(23, output.find('\n') - 23), std::to_string(demoPortal().port()));
    for (const char* role : {"ADMIN", "MANAGER", "EMPLOYEE"}) {
        const DemoLogin login = demoLogin(role);
        EXPECT_NE(output.find(login.email), std::string::npos) << role;
        EXPECT_NE(output.find(login.password), std::string::npos) << role;
    }
}

TEST(ServerContract, CrossOriginPreflightAndExposedHeaders) {
    // Sent with an empty token, as browsers put no credentials into a preflight. It has to be
    // answered with 204 rather than refused for the missing token.
    const Answer preflight =
        api().send("OPTIONS", "/api/employees", "", "", "",
                   {{"Origin", "https://client.example"},
                    {"Access-Control-Request-Method", "PATCH"},
                    {"Access-Control-Request-Headers", "authorization,content-type"}});
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.header("Access-Control-Allow-Origin"), "*");
    const std::string allowed = preflight.header("Access-Control-Allow-Headers");
    EXPECT_NE(allowed.find("Authorization"), std::string::npos);
    EXPECT_NE(allowed.find("Content-Type"), std::string::npos);
    EXPECT_NE(preflight.header("Access-Control-Allow-Methods").find("PATCH"), std::string::npos);

    // The request without a token needs the origin header too, or a script in a browser could not
    // read the error.
    const Answer refused = api().get("/api/files");
    EXPECT_EQ(refused.header("Access-Control-Allow-Origin"), "*");
    // Scripts can read just a few basic headers of a cross-origin answer unless others are
    // exposed. Without this one a web client could not learn the name of a downloaded file.
    EXPECT_EQ(api().get("/api/files", tokenOf("ADMIN")).header("Access-Control-Expose-Headers"),
              "content-disposition");
}

TEST(ServerContract, UnknownPathsAre404WithJsonMessage) {
    // Sent with a valid token, so that a refusal for a missing one cannot hide the 404.
    const Answer answer = api().get("/api/nothing-here", tokenOf("ADMIN"));
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.message(), "Не найдено");
}

// The log keeps method, path, status, size and time: no query or body parameter, in
// whatever form it was sent.
TEST(ServerContract, AccessLogNeverHoldsAParameterValue) {
    // Sends secrets in each place a request can hold them: query, Authorization token, JSON body,
    // form body, and query and form at once. The statuses are not checked here, since the test is
    // about what the log keeps.
    const SignIn signIn = signInAs("EMPLOYEE");
    const Answer upload = api().postParts(
        "/api/news/upload", {{"file", tinyPng(), "a.png", "image/png"}}, tokenOf("ADMIN"));
    const std::string url = upload.json()["url"];
    const std::string password = demoLogin("EMPLOYEE").password;
    const std::string searched = "искомоеслово" + uniqueSuffix();
    // Drops whatever stands before /api/ in the returned address, so the rest can be used as a
    // request path.
    api().get(url.substr(url.find("/api/")) + "?token=" + signIn.accessToken);
    api().get("/api/main", signIn.accessToken);
    api().get("/api/search?q=" + searched, signIn.accessToken);
    api().post("/api/auth/refresh", {{"refresh_token", signIn.refreshToken}});
    const std::string form = "application/x-www-form-urlencoded";
    api().send("POST", "/api/auth/login", "email=employee%40veltan.ru&password=" + password, form);
    api().send("POST", "/api/auth/refresh?refresh_token=" + signIn.refreshToken,
               "refresh_token=" + signIn.refreshToken, form);

    const std::string log = demoPortal().accessLog();
    // These two come first to show that the requests did reach the log; an empty log would pass
    // the search for secrets below. The quote right after /api/search shows that the path ends
    // there, without its query.
    EXPECT_NE(log.find("GET /api/images/"), std::string::npos);
    EXPECT_NE(log.find("GET /api/search\" 200"), std::string::npos);
    for (const std::string& secret :
         {signIn.accessToken, signIn.refreshToken, password, tokenOf("ADMIN"), searched,
          std::string("token="), std::string("password=")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

// The first portal creates an administrator and an article and is stopped; the second must find
// both in the same directory.
TEST(ServerContract, GracefulStopKeepsEverythingForTheNextStart) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() /
        ("veltan-restart-" + std::to_string(demoPortal().port()));
    // Clears what an interrupted earlier run may have left, as an existing administrator would
    // change the first start.
    std::filesystem::remove_all(directory);
    // Has to be set before the start, because a process receives its environment when it is
    // launched.
    setenv("VELTAN_ADMIN_PASSWORD", "first-admin-password", 1);
    std::string articleId;
    {
        // The inner block ends the first portal's lifetime before the second one opens the
        // directory.
        const auto first =
            startPortal({"--fast-hash", "--admin-email", "root@example.com"}, directory);
        EXPECT_TRUE(outputShows(*first, "создан администратор root@example.com"));
        EXPECT_EQ(first->output().find("first-admin-password"), std::string::npos);
        ApiClient client(first->port());
        const SignIn admin = client.signIn("root@example.com", "first-admin-password");
        EXPECT_TRUE(admin.user["profile"].is_null());
        const Answer created = client.post(
            "/api/knowledge", {{"title", "Переживет перезапуск"}, {"content", "<p>x</p>"}},
            admin.accessToken);
        ASSERT_EQ(created.status, 201);
        articleId = created.json()["id"];
        EXPECT_EQ(first->stop(), 0);
        EXPECT_NE(first->output().find("portal stopped"), std::string::npos);
    }
    // The second start gets neither the password nor the e-mail option, so the sign-in below can
    // succeed only with the account that was stored.
    unsetenv("VELTAN_ADMIN_PASSWORD");
    {
        const auto second = startPortal({"--fast-hash"}, directory);
        EXPECT_EQ(second->output().find("создан администратор"), std::string::npos);
        ApiClient client(second->port());
        const SignIn admin = client.signIn("root@example.com", "first-admin-password");
        EXPECT_EQ(client.get("/api/knowledge/" + articleId, admin.accessToken).json()["title"],
                  "Переживет перезапуск");
    }
    std::filesystem::remove_all(directory);
}

// Clients' network stacks ask for gzip by themselves; long lists then travel compressed.
TEST(ServerContract, ListsAreGzippedWhenTheClientAcceptsIt) {
    // The header is set by hand, and the last line of the test sends the same request without it
    // to show that the portal does not compress unasked. The body has to parse as JSON, so it must
    // have been unpacked by then.
    const Answer answer = api().send("GET", "/api/employees", "", "", tokenOf("ADMIN"),
                                     {{"Accept-Encoding", "gzip, deflate"}});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Content-Encoding"), "gzip");
    EXPECT_TRUE(answer.json().is_array());
    EXPECT_EQ(api().get("/api/employees", tokenOf("ADMIN")).header("Content-Encoding"), "");
}
