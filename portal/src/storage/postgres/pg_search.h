#pragma once

#include "storage/postgres/pg_database.h"
#include "storage/storage.h"

namespace veltan::portal::postgres {

// The same substring matches as the SQLite backend (the portal folds the texts and the
// query), found through trigram indexes; names sort by their bytes, as on SQLite.
class PgSearchIndex final : public SearchIndex {
public:
    explicit PgSearchIndex(sql::Database& database) : db_(database) {}
    std::vector<SearchHit> search(const std::string& foldedQuery, SearchScope scope,
                                  int limitPerKind) override;

private:
    sql::Database& db_;
};

} // namespace veltan::portal::postgres
