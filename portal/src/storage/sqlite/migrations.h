#pragma once

namespace veltan::portal::sqlite {

class Database;

// Brings the schema up to date; each step runs once, in order, recorded in user_version.
void migrate(Database& database);

} // namespace veltan::portal::sqlite
