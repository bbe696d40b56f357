/*
 * Runs two portals on one PostgreSQL database with nginx in front, and checks that they behave as
 * one. The fixture starts the three processes once for all its tests. Most tests change something
 * through one portal and look at once through the other, so an answer, token or counter that one
 * of them kept for itself would show. The last test stops the first portal for good, so tests that
 * need both have to stand before it.
 */
#include "demo_portal.h"
#include "launcher/nginx_process.h"
#include "test_database.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace veltan::portal::testing;

namespace {

// Two demo portals on one PostgreSQL database, and nginx in front of both.
class SeveralInstances : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. release() hands the portals over to the static
    // pointers, so from then on TearDownTestSuite() has to delete them. Without PostgreSQL nothing
    // is started and the pointers stay null.
    static void SetUpTestSuite() {
        if (!testingPostgres()) {
            return;
        }
        std::filesystem::remove_all(base());
        first_ = startPortal({"--demo", "--fast-hash"}, base() / "first").release();
        // Has a directory of its own, but its storage settings are derived from the first one's,
        // which is what puts both portals on the same data.
        second_ = startPortal({"--demo", "--fast-hash"},
                              sameStorageAs(base() / "first", base() / "second"))
                      .release();
        // Comes last because its configuration needs the ports of both portals.
        // VELTAN_DEPLOY_DIRECTORY has to be a string literal, as it is joined to the file name by
        // the compiler.
        nginx_ =
            new veltan::portal::NginxProcess(base() / "nginx", {first_->port(), second_->port()},
                                             VELTAN_DEPLOY_DIRECTORY "/veltan-proxy.conf");
    }
    // Takes the proxy down before the portals behind it, and removes the directory once no process
    // uses it. When nothing was started, delete on the null pointers does nothing.
    static void TearDownTestSuite() {
        delete nginx_;
        delete first_;
        delete second_;
        if (testingPostgres()) {
            std::filesystem::remove_all(base());
        }
    }
    // A skip here keeps the test body from running, and it must, because the bodies use the
    // pointers without checking them for null.
    void SetUp() override {
        if (!testingPostgres()) {
            GTEST_SKIP() << "several instances share PostgreSQL only";
        }
    }

    // The process id keeps test programs that run at the same time out of each other's
    // directories. It is the same on each call, so setup and teardown mean the same place.
    static std::filesystem::path base() {
        return std::filesystem::temp_directory_path() /
               ("veltan-instances-" + std::to_string(::getpid()));
    }

    // Static because the suite's setup and teardown are static and the tests share the processes.
    // The fixture owns all three.
    static PortalProcess* first_;
    static PortalProcess* second_;
    static veltan::portal::NginxProcess* nginx_;
};

PortalProcess* SeveralInstances::first_ = nullptr;
PortalProcess* SeveralInstances::second_ = nullptr;
veltan::portal::NginxProcess* SeveralInstances::nginx_ = nullptr;

} // namespace

// Goes both ways: a session opened at the first portal is used and renewed at the second, and the
// access token issued there is then used at the first.
TEST_F(SeveralInstances, TokensOfOneInstanceAreAcceptedByTheOther) {
    ApiClient first(first_->port());
    ApiClient second(second_->port());
    const SignIn session = signInAs("MANAGER", first);
    EXPECT_EQ(second.get("/api/employees", session.accessToken).status, 200);
    const Answer renewed =
        second.post("/api/auth/refresh", {{"refresh_token", session.refreshToken}});
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    EXPECT_EQ(first.get("/api/main", renewed.json()["access_token"]).status, 200);
}

// The first portal gets attempts 0, 2 and 4, the second 1 and 3. Neither sees five by itself, so
// the lock can be reached only if the count is shared. The demo EMPLOYEE account stays locked
// afterwards, which later tests have to allow for.
TEST_F(SeveralInstances, GuessesSpreadOverBothInstancesReachTheLockOut) {
    ApiClient first(first_->port());
    ApiClient second(second_->port());
    const std::string email = demoLogin("EMPLOYEE").email;
    for (int i = 0; i < 5; ++i) {
        ApiClient& client = i % 2 == 0 ? first : second;
        EXPECT_EQ(client.post("/api/auth/login", {{"email", email}, {"password", "wrong"}}).status,
                  401)
            << i;
    }
    // The sixth and seventh attempts, one at each portal: both must refuse with 429 and say when
    // to try again.
    for (ApiClient* client : {&first, &second}) {
        const Answer locked =
            client->post("/api/auth/login", {{"email", email}, {"password", "wrong"}});
        EXPECT_EQ(locked.status, 429);
        EXPECT_FALSE(locked.header("Retry-After").empty());
    }
}

TEST_F(SeveralInstances, AFileUploadedThroughOneDownloadsIntactThroughTheOther) {
    ApiClient first(first_->port());
    ApiClient second(second_->port());
    // 2,097,485 bytes: the odd 333 make sure that the content does not end on a round block size.
    std::string content(2 * 1024 * 1024 + 333, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        // Fills the content with bytes that can be computed again, zero bytes among them: index 0
        // gives 0, index 1 gives 7919 >> 3 = 989, whose low byte is 221, and index 2 gives 1979,
        // low byte 187.
        content[i] = static_cast<char>((i * 7919) >> 3);
    }
    const SignIn session = signInAs("ADMIN", first);
    const Answer upload = first.postParts(
        "/api/files/upload", {{"files", content, "обмен.bin", "application/octet-stream"}},
        session.accessToken);
    ASSERT_EQ(upload.status, 201) << upload.body;
    const std::string id = upload.json()[0]["id"];
    const Answer download = second.get("/api/files/download/" + id, session.accessToken);
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(download.header("Content-Length"), std::to_string(content.size()));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies, two megabytes each,
    // when they differ.
    EXPECT_TRUE(download.body == content);

    ApiClient proxied(nginx_->port());
    EXPECT_TRUE(proxied.get("/api/files/download/" + id, session.accessToken).body == content);
    // Deleted through the second portal, after which the first, which took the upload, must no
    // longer serve the file.
    EXPECT_EQ(second.remove("/api/files/" + id, session.accessToken).status, 200);
    EXPECT_EQ(first.get("/api/files/download/" + id, session.accessToken).status, 404);
}

// Each instance keeps its own built answers; a write through one is seen by the very next read
// through the other, for every kind of kept answer, in both forms and by tag.
TEST_F(SeveralInstances, AWriteThroughOneIsReadAtOnceThroughTheOther) {
    ApiClient first(first_->port());
    ApiClient second(second_->port());
    const std::string admin = signInAs("ADMIN", first).accessToken;
    // A department needs a lead, so this account is made first for the departments case below. It
    // is created without a status check of its own; its id is read straight from the answer.
    const std::string leadId =
        first
            .post("/api/employees",
                  {{"name", "Ирина"},
                   {"surname", "Кэшева"},
                   {"email", "lead." + std::to_string(::getpid()) + "@example.com"},
                   {"position", "Руководитель"},
                   {"role", "MANAGER"},
                   {"password", "several-instances-password"}},
                  admin)
            .json()["id"];
    // One list to read and one change that must appear in it. The write is a function so that it
    // runs after the first read and not when the table is built.
    struct Case {
        std::string path;
        std::function<std::string()> write; // answers a text the read must show
    };
    // The lambdas hold references to first, admin and leadId, so the table must not outlive this
    // test. The text each one returns is unique, which keeps older records from satisfying the
    // search.
    const std::vector<Case> cases = {
        {"/api/employees",
         [&] {
             const std::string email = "kept." + std::to_string(::getpid()) + "@example.com";
             EXPECT_EQ(first
                           .post("/api/employees",
                                 {{"name", "Пётр"},
                                  {"surname", "Кэшев"},
                                  {"email", email},
                                  {"position", "Инженер"},
                                  {"role", "EMPLOYEE"},
                                  {"password", "several-instances-password"}},
                                 admin)
                           .status,
                       201);
             return email;
         }},
        {"/api/departments",
         [&] {
             const std::string name = "Отдел " + uniqueSuffix();
             EXPECT_EQ(
                 first.post("/api/departments", {{"name", name}, {"leadId", leadId}}, admin).status,
                 201);
             return name;
         }},
        {"/api/news",
         [&] {
             const std::string title = "Новость " + uniqueSuffix();
             EXPECT_EQ(first.post("/api/news", {{"title", title}, {"content", "x"}}, admin).status,
                       201);
             return title;
         }},
        {"/api/knowledge",
         [&] {
             const std::string title = "Статья " + uniqueSuffix();
             EXPECT_EQ(
                 first.post("/api/knowledge", {{"title", title}, {"content", "x"}}, admin).status,
                 201);
             return title;
         }},
        {"/api/files",
         [&] {
             const std::string name = "shared-" + uniqueSuffix();
             EXPECT_EQ(first
                           .postParts("/api/files/upload",
                                      {{"files", "bytes", name + ".txt", "text/plain"}}, admin)
                           .status,
                       201);
             return name;
         }},
        {"/api/main",
         [&] {
             // Creates news like the case for /api/news, but looks for it on the main page, which
             // is a separate answer and has to be renewed as well.
             const std::string title = "Главная " + uniqueSuffix();
             EXPECT_EQ(first.post("/api/news", {{"title", title}, {"content", "x"}}, admin).status,
                       201);
             return title;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // This read matters as much as the second: it lets the second portal build and keep an
        // answer, and it supplies the tag sent below.
        const Answer before = second.get(c.path, admin);
        ASSERT_EQ(before.status, 200);
        const std::string shown = c.write();
        // Offers the old tag. A portal that still believed in its kept answer would reply 304
        // without a body, so 200, the new text and a different tag together show that it noticed
        // the write.
        const Answer after =
            second.send("GET", c.path, "", "", admin, {{"If-None-Match", before.header("ETag")}});
        EXPECT_EQ(after.status, 200);
        EXPECT_NE(after.body.find(shown), std::string::npos);
        EXPECT_NE(after.header("ETag"), before.header("ETag"));
    }
}

// Each instance keeps who a token stands for; whatever ends the token through one instance counts
// at the very next request through the other.
TEST_F(SeveralInstances, AnEndedTokenIsRefusedAtOnceThroughTheOther) {
    ApiClient first(first_->port());
    ApiClient second(second_->port());
    const std::string admin = signInAs("ADMIN", first).accessToken;
    // One way for a token to lose its force. end acts through the first portal and checks its own
    // requests; it gets the account and the session because some cases need the ids and one the
    // refresh token.
    struct Case {
        std::string name;
        std::function<void(const nlohmann::json& account, const SignIn& session)> end;
    };
    const std::vector<Case> cases = {
        {"password reset",
         [&](const nlohmann::json& account, const SignIn&) {
             // The reset goes by account id, while the deletion below goes by profile id.
             EXPECT_EQ(
                 first
                     .post("/api/employees/change-password/" + account["id"].get<std::string>(),
                           {{"newPassword", "reset-through-first"}}, admin)
                     .status,
                 200);
         }},
        {"account deleted",
         [&](const nlohmann::json& account, const SignIn&) {
             EXPECT_EQ(
                 first
                     .remove("/api/employees/" + account["profile"]["id"].get<std::string>(), admin)
                     .status,
                 200);
         }},
        {"renewed past the kept tokens",
         [&](const nlohmann::json&, const SignIn& session) {
             // Renews six times with the same refresh token, and each time has to succeed. The
             // access tokens issued this way push out the one from the sign-in, which the check
             // after end() then expects to be refused.
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(
                     first.post("/api/auth/refresh", {{"refresh_token", session.refreshToken}})
                         .status,
                     200);
             }
         }},
    };
    // Gives each case an account of its own, session1, session2 and session3 with the process id,
    // as a case leaves its account reset, deleted or with its first token ended.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = "session" + std::to_string(++number) + "." +
                                  std::to_string(::getpid()) + "@example.com";
        const nlohmann::json account =
            nlohmann::json::parse(first
                                      .post("/api/employees",
                                            {{"name", "Сеанс"},
                                             {"surname", "Общий"},
                                             {"email", email},
                                             {"position", "Инженер"},
                                             {"role", "EMPLOYEE"},
                                             {"password", "several-instances-password"}},
                                            admin)
                                      .body);
        const Answer signedIn =
            first.post("/api/auth/login",
                       {{"email", account["email"]}, {"password", "several-instances-password"}});
        ASSERT_EQ(signedIn.status, 200);
        const SignIn session{signedIn.json()["access_token"], signedIn.json()["refresh_token"],
                             signedIn.json()["user"]};
        // Must succeed before the token is ended: it makes the second portal learn the token, and
        // without it the 401 below could just mean that the token had not worked there at all.
        ASSERT_EQ(second.get("/api/main", session.accessToken).status, 200);
        c.end(account, session);
        EXPECT_EQ(second.get("/api/main", session.accessToken).status, 401);
    }
}

// Last, as it stops the first instance: requests keep going through nginx while it stops;
// the ones it was answering finish, the ones after it go to the other instance.
TEST_F(SeveralInstances, StoppingOneInstanceLosesNoRequest) {
    ApiClient proxied(nginx_->port());
    // Not the account the guessing test locked out.
    const std::string token = signInAs("MANAGER", proxied).accessToken;
    // Both atomics are shared by the two threads: the main thread clears running to end the loop,
    // and the traffic thread counts in answered.
    std::atomic<bool> running = true;
    std::atomic<int> answered = 0;
    // Needs no lock: the traffic thread alone writes to it, and the main thread reads it after
    // join().
    std::vector<std::string> failures;
    // Sends one request after another and records any answer other than 200. From here until
    // join() the client belongs to this thread.
    std::thread traffic([&] {
        while (running) {
            const Answer answer = proxied.get("/api/employees", token);
            if (answer.status == 200) {
                ++answered;
            } else {
                failures.push_back(std::to_string(answer.status) + " " + answer.body);
            }
        }
    });
    // Waits until traffic is really flowing, so that the stop falls among requests and not before
    // the first.
    while (answered < 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(first_->stop(), 0);
    // Taken after the first portal has stopped, so the next 20 answers have to come from the
    // second. If 37 were answered by then, the loop waits for 57.
    const int atStop = answered;
    while (answered < atStop + 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    running = false;
    // Has to come before the function returns, as the thread uses local variables by reference,
    // and before failures is read.
    traffic.join();
    // front() is safe on this line although the vector is normally empty: the text after << is
    // evaluated only when the check fails, and then there is at least one entry.
    EXPECT_TRUE(failures.empty()) << failures.front();
}
