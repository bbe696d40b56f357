#include "demo_portal.h"
#include "test_database.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

using namespace veltan::portal::testing;

namespace {

std::filesystem::path freshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("veltan-" + name + "-" + std::to_string(demoPortal().port()));
    std::filesystem::remove_all(folder);
    return folder;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// An older portal never works on the data of a newer one: it stops at start and says why.
TEST(StorageContract, ADatabaseOfANewerPortalIsRefused) {
    const auto folder = freshFolder("newer-schema");
    startPortal({"--fast-hash"}, folder)->stop();
    setSchemaVersion(folder, 999);
    EXPECT_THROW(startPortal({"--fast-hash"}, folder), std::runtime_error);
    EXPECT_NE(readAll(folder / "access.log").find("новее"), std::string::npos);
    std::filesystem::remove_all(folder);
}

// Portals started together on one storage never hang and create the first administrator once.
// On PostgreSQL both serve and each accepts what the other wrote. A SQLite folder belongs to one
// process (its answer cache and sign-in counts live in memory), so there the second portal is
// refused at once, says why, and the folder is free again once the first has stopped.
TEST(StorageContract, PortalsStartingTogetherShareOneDatabase) {
    const auto folder = freshFolder("together");
    const auto other = sameStorageAs(folder, freshFolder("together-other"));
    const auto tryStart = [](const std::filesystem::path& at) -> std::unique_ptr<PortalProcess> {
        try {
            return startPortal({"--fast-hash"}, at);
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    };
    setenv("VELTAN_ADMIN_PASSWORD", "together-password", 1);
    auto secondStart = std::async(std::launch::async, tryStart, other);
    std::vector<std::unique_ptr<PortalProcess>> running;
    running.push_back(tryStart(folder));
    running.push_back(secondStart.get());
    unsetenv("VELTAN_ADMIN_PASSWORD");
    std::erase(running, nullptr);

    ASSERT_EQ(running.size(), testingPostgres() ? 2u : 1u);
    if (!testingPostgres()) {
        EXPECT_NE(readAll(folder / "access.log").find("уже используется другим процессом"),
                  std::string::npos);
    }
    EXPECT_EQ(storedRowCount(folder, "users"), 1);
    ApiClient firstClient(running.front()->port());
    ApiClient lastClient(running.back()->port());
    const SignIn admin = firstClient.signIn("admin@veltan.local", "together-password");
    ASSERT_FALSE(admin.accessToken.empty());
    EXPECT_EQ(lastClient.get("/api/employees", admin.accessToken).status, 200);

    running.clear();
    const auto again = startPortal({"--fast-hash"}, folder);
    ApiClient againClient(again->port());
    EXPECT_EQ(againClient.get("/api/employees", admin.accessToken).status, 200);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(other);
}

namespace {

// Runs `veltan-portal migrate`; what it says is left in migrate.log in the source folder.
int migrate(const std::filesystem::path& from, const std::string& to) {
    const std::string command = std::string(VELTAN_PORTAL_BINARY) + " migrate --from '" +
                                from.string() + "' --to '" + to + "' > '" +
                                (from / "migrate.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A SQLite portal moved to PostgreSQL keeps its people, sessions and uploads, and new records
// continue after the copied ones; a database that holds anything is never written into.
TEST(StorageContract, MigrationCarriesEverythingAndRefusesANonEmptyTarget) {
    if (!testingPostgres()) {
        GTEST_SKIP() << "needs a PostgreSQL cluster";
    }
    const auto folder = freshFolder("migrate-from");
    std::string refreshToken;
    std::string fileId;
    std::size_t employees = 0;
    const std::string content = "перенесённое содержимое\n" + std::string(3 << 20, 'z');
    {
        PortalProcess source(VELTAN_PORTAL_BINARY, {"--demo", "--fast-hash"}, folder);
        ApiClient client(source.port());
        const SignIn session = signInAs("EMPLOYEE", client);
        refreshToken = session.refreshToken;
        const Answer upload =
            client.postParts("/api/files/upload", {{"files", content, "перенос.txt", "text/plain"}},
                             session.accessToken);
        ASSERT_EQ(upload.status, 201);
        fileId = upload.json()[0]["id"];
        employees = client.get("/api/employees", session.accessToken).json().size();
        source.stop();
    }
    const std::string uri = freshDatabaseUri();
    EXPECT_EQ(migrate(folder, uri), 0);
    EXPECT_NE(migrate(folder, uri), 0);

    const auto target = freshFolder("migrate-to");
    useDatabase(target, uri);
    const auto portal = startPortal({"--fast-hash"}, target);
    ApiClient client(portal->port());
    const Answer renewed = client.post("/api/auth/refresh", {{"refresh_token", refreshToken}});
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    const std::string token = renewed.json()["access_token"];
    EXPECT_EQ(client.get("/api/employees", token).json().size(), employees);
    EXPECT_TRUE(client.get("/api/files/download/" + fileId, token).body == content);
    const SignIn admin = signInAs("ADMIN", client);
    const auto created =
        client.post("/api/departments", {{"name", "Новый отдел"}, {"leadId", admin.user["id"]}},
                    admin.accessToken);
    EXPECT_EQ(created.status, 201) << created.body;
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(target);
}

// A migration that fails part-way leaves the target as empty as it was, so the same target
// takes the copy once the cause is mended: a file record whose bytes are missing from the
// source folder stops it with nothing committed, and so does a portal still running there.
TEST(StorageContract, AFailedMigrationLeavesTheTargetEmpty) {
    if (!testingPostgres()) {
        GTEST_SKIP() << "needs a PostgreSQL cluster";
    }
    const auto folder = freshFolder("migrate-broken");
    const std::string uri = freshDatabaseUri();
    {
        setenv("VELTAN_ADMIN_PASSWORD", "migrate-password", 1);
        PortalProcess source(VELTAN_PORTAL_BINARY, {"--fast-hash"}, folder);
        unsetenv("VELTAN_ADMIN_PASSWORD");
        ApiClient client(source.port());
        const SignIn admin = client.signIn("admin@veltan.local", "migrate-password");
        for (const char* name : {"первый.txt", "второй.txt"}) {
            ASSERT_EQ(client
                          .postParts("/api/files/upload", {{"files", name, name, "text/plain"}},
                                     admin.accessToken)
                          .status,
                      201);
        }
        EXPECT_NE(migrate(folder, uri), 0);
        EXPECT_NE(readAll(folder / "migrate.log").find("уже используется"), std::string::npos);
        source.stop();
    }
    const auto stored = std::filesystem::directory_iterator(folder / "files")->path();
    const auto aside = folder / "aside";
    std::filesystem::rename(stored, aside);
    EXPECT_NE(migrate(folder, uri), 0);
    EXPECT_NE(readAll(folder / "migrate.log").find("нет содержимого файла"), std::string::npos);

    const auto target = freshFolder("migrate-broken-to");
    useDatabase(target, uri);
    for (const char* table : {"users", "sessions", "files", "blobs"}) {
        EXPECT_EQ(storedRowCount(target, table), 0) << table;
    }
    std::filesystem::rename(aside, stored);
    EXPECT_EQ(migrate(folder, uri), 0) << readAll(folder / "migrate.log");
    EXPECT_EQ(storedRowCount(target, "files"), 2);
    EXPECT_EQ(storedRowCount(target, "blobs"), 2);
    std::filesystem::remove_all(folder);
}
