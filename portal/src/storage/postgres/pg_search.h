#pragma once

#include "storage/postgres/pg_database.h"
#include "storage/storage.h"

namespace veltan::portal::postgres {

// Names sort by their bytes, as on SQLite, whatever the database's collation.
class PgSearchIndex final : public SearchIndex {
public:
    explicit PgSearchIndex(sql::Database& database) : db_(database) {}
    std::vector<SearchEntry> entries(SearchScope kind) override;

private:
    sql::Database& db_;
};

} // namespace veltan::portal::postgres
