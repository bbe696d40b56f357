#pragma once

#include "storage/sql/sql_database.h"
#include "storage/storage.h"

namespace veltan::portal::sqlite {

// Substring search through FTS5 trigram indexes over the case-folded search texts.
class SqliteSearchIndex final : public SearchIndex {
public:
    explicit SqliteSearchIndex(sql::Database& database) : db_(database) {}
    std::vector<SearchHit> search(const std::string& foldedQuery, SearchScope scope,
                                  int limitPerKind) override;

private:
    sql::Database& db_;
};

} // namespace veltan::portal::sqlite
