/*
 * Opens the database file and migrates it within the constructor, so the stores are handed out
 * only after the schema is current.
 */
#include "storage/sqlite/sqlite_storage.h"

#include "storage/sqlite/migrations.h"

namespace veltan::portal::sqlite {

SqliteStorage::SqliteStorage(const std::filesystem::path& file) : database_(file) {
    migrate(database_);
}

Storage SqliteStorage::storage() {
    return Storage{accounts_, sessions_, employees_, departments_, publications_,
                   files_,    search_,   summary_,   changes_};
}

} // namespace veltan::portal::sqlite
