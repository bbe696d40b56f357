/*
 * Hands the engine-neutral search query a PostgreSQL collation clause and runs it inside one read
 * transaction.
 */
#include "storage/postgres/pg_search.h"

#include "storage/sql/sql_search_entries.h"

namespace veltan::portal::postgres {

std::vector<SearchEntry> PgSearchIndex::entries(SearchScope kind) {
    return db_.read(
        [&](sql::Connection& c) { return sql::readSearchEntries(c, kind, " COLLATE \"C\""); });
}

} // namespace veltan::portal::postgres
