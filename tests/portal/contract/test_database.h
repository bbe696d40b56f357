#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace veltan::portal::testing {

// When the suite runs next to a PostgreSQL cluster (VELTAN_TEST_POSTGRES_HOST names its socket
// folder), every portal gets a database of its own, kept for its data folder so a restarted
// portal finds its data again; otherwise portals keep to SQLite.
bool testingPostgres();
std::vector<std::string> storageArguments(const std::filesystem::path& dataDirectory);
// A new empty database's URI (only next to a cluster).
std::string freshDatabaseUri();
// Portals started on `other` use the same storage as those on `folder` (on SQLite: the same
// folder; answers the folder to start them on).
std::filesystem::path sameStorageAs(const std::filesystem::path& folder,
                                    const std::filesystem::path& other);
// Portals started on `folder` use the database at `uri`.
void useDatabase(const std::filesystem::path& folder, const std::string& uri);
// Rows of a table of the portal kept in that data folder (or its database); -1 when unknown.
std::int64_t storedRowCount(const std::filesystem::path& dataDirectory, const char* table);
// Marks the schema of the portal kept in that data folder (or its database) as `version`.
void setSchemaVersion(const std::filesystem::path& dataDirectory, int version);

} // namespace veltan::portal::testing
