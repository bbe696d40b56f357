#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace veltan::portal {

// `veltan-portal migrate --from DIR --to postgresql://…`: copies a SQLite portal (records,
// tokens, files and images) into an empty PostgreSQL database, checks that every table has as
// many rows as its source, and refuses a database that holds anything already.
void migrateToPostgres(const std::filesystem::path& from, const std::string& to,
                       std::ostream& console);

} // namespace veltan::portal
