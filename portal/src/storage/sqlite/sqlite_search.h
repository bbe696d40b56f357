/*
 * Declares the search index that reads its entries through a borrowed sql::Database, which must
 * outlive it.
 */
#pragma once

#include "storage/sql/sql_database.h"
#include "storage/storage.h"

namespace veltan::portal::sqlite {

class SqliteSearchIndex final : public SearchIndex {
public:
    explicit SqliteSearchIndex(sql::Database& database) : db_(database) {}
    std::vector<SearchEntry> entries(SearchScope kind) override;

private:
    sql::Database& db_;
};

} // namespace veltan::portal::sqlite
