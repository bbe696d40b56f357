#pragma once

#include <cstddef>

namespace veltan::portal::postgres {

class Database;

// Brings the schema up to date under an advisory lock, in one transaction, recorded in the
// schema_version row; a database newer than this portal is refused.
void migrate(Database& database);
std::size_t knownSchemaVersion();

} // namespace veltan::portal::postgres
