/*
 * Gives contract tests their storage and lets them look into it, on either PostgreSQL or SQLite.
 * One environment variable picks the backend at each call. On PostgreSQL a shared map ties a data
 * folder to a database URI: asking for start arguments fills it, and the row count and schema
 * helpers look the folder up there, so a folder must be registered before it is inspected. On
 * SQLite the map stays unused and the helpers open `portal.db` inside the folder.
 */
#include "test_database.h"

#include <atomic>
#include <cstdlib>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace veltan::portal::testing {

namespace {

// An empty variable counts as unset, so both select SQLite.
const char* clusterFolder() {
    const char* folder = std::getenv("VELTAN_TEST_POSTGRES_HOST");
    return folder && *folder ? folder : nullptr;
}

// The host part of the URI stays empty and the socket folder goes in the `host` parameter. Needs a
// cluster: without one, `clusterFolder()` is null and must not be appended to a string.
std::string uriOf(const std::string& database) {
    return "postgresql://veltan@/" + database + "?host=" + clusterFolder();
}

// Only for statements that return no rows: a SELECT ends in another status and would throw. A
// failed connection throws too, since libpq reports a null result as a fatal error.
void runOn(const std::string& uri, const std::string& statement) {
    PGconn* connection = PQconnectdb(uri.c_str());
    PGresult* result = PQexec(connection, statement.c_str());
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied before `PQfinish`, which frees the connection's own message text.
    const std::string message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!done) {
        throw std::runtime_error(statement + ": " + message);
    }
}

// Guards the map below. It is not recursive, so a function that holds it must not call another
// that locks it.
std::mutex foldersMutex;
std::map<std::filesystem::path, std::string> databaseOfFolder;

} // namespace

bool testingPostgres() {
    return clusterFolder() != nullptr;
}

// The process id keeps test processes running side by side apart, the counter keeps calls within
// one apart: process 4242 gets `portal_4242_1`, then `portal_4242_2`.
std::string freshDatabaseUri() {
    static std::atomic<int> counter = 0;
    const std::string name =
        "portal_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    runOn(uriOf("postgres"), "CREATE DATABASE " + name);
    return uriOf(name);
}

std::vector<std::string> storageArguments(const std::filesystem::path& dataDirectory) {
    if (!testingPostgres()) {
        return {};
    }
    // With no folder there is nothing to remember the database by, so each call creates another
    // one.
    if (dataDirectory.empty()) {
        return {"--database", freshDatabaseUri()};
    }
    // Held while the database is created, so two threads asking for the same folder end up with
    // one database.
    std::lock_guard lock(foldersMutex);
    auto found = databaseOfFolder.find(dataDirectory);
    if (found == databaseOfFolder.end()) {
        found = databaseOfFolder.emplace(dataDirectory, freshDatabaseUri()).first;
    }
    return {"--database", found->second};
}

std::filesystem::path sameStorageAs(const std::filesystem::path& folder,
                                    const std::filesystem::path& other) {
    if (!testingPostgres()) {
        return folder;
    }
    // Registers `folder` if it is new, so that `at` below finds it. It must run before the lock is
    // taken, because it locks the same mutex.
    storageArguments(folder);
    std::lock_guard lock(foldersMutex);
    databaseOfFolder[other] = databaseOfFolder.at(folder);
    return other;
}

void useDatabase(const std::filesystem::path& folder, const std::string& uri) {
    std::lock_guard lock(foldersMutex);
    databaseOfFolder[folder] = uri;
}

std::int64_t storedRowCount(const std::filesystem::path& dataDirectory, const char* table) {
    const std::string query = std::string("SELECT count(*) FROM ") + table;
    std::int64_t count = -1;
    if (testingPostgres()) {
        std::string uri;
        {
            // The lock covers only the copy of the URI, not the query. A folder that was never
            // registered throws here instead of giving -1.
            std::lock_guard lock(foldersMutex);
            uri = databaseOfFolder.at(dataDirectory);
        }
        PGconn* connection = PQconnectdb(uri.c_str());
        PGresult* result = PQexec(connection, query.c_str());
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            count = std::stoll(PQgetvalue(result, 0, 0));
        }
        PQclear(result);
        PQfinish(connection);
        return count;
    }
    sqlite3* handle = nullptr;
    // Read-only, so a missing file is not created. The statement then stays null, stepping it
    // yields no row, and the count remains -1.
    sqlite3_open_v2((dataDirectory / "portal.db").c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, query.c_str(), -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return count;
}

void setSchemaVersion(const std::filesystem::path& dataDirectory, int version) {
    if (testingPostgres()) {
        std::lock_guard lock(foldersMutex);
        runOn(databaseOfFolder.at(dataDirectory),
              "UPDATE schema_version SET version = " + std::to_string(version));
        return;
    }
    sqlite3* database = nullptr;
    sqlite3_open((dataDirectory / "portal.db").c_str(), &database);
    const std::string statement = "PRAGMA user_version = " + std::to_string(version);
    const int rc = sqlite3_exec(database, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(database);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("cannot set the schema version");
    }
}

} // namespace veltan::portal::testing
