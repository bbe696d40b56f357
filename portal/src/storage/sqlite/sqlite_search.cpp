#include "storage/sqlite/sqlite_search.h"

#include "storage/sql/sql_search_entries.h"

namespace veltan::portal::sqlite {

// SQLite compares text as bytes unless told otherwise.
std::vector<SearchEntry> SqliteSearchIndex::entries(SearchScope kind) {
    return db_.read([&](sql::Connection& c) { return sql::readSearchEntries(c, kind, ""); });
}

} // namespace veltan::portal::sqlite
