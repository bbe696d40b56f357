/*
 * Ties one database to the stores that work on it and offers them together as a Storage.
 */
#pragma once

#include "storage/sql/sql_stores.h"
#include "storage/sqlite/database.h"
#include "storage/sqlite/sqlite_search.h"

#include <filesystem>

namespace veltan::portal::sqlite {

// The SQLite backend: one database file, migrated when opened.
class SqliteStorage {
public:
    explicit SqliteStorage(const std::filesystem::path& file);

    // The result holds references to the members below, so this object must outlive it.
    Storage storage();
    void checkpoint() { database_.checkpoint(); }

private:
    // Must stay the first member: the stores keep references to it, and members are destroyed in
    // reverse order.
    Database database_;
    sql::SqlAccountStore accounts_{database_};
    sql::SqlSessionStore sessions_{database_};
    sql::SqlEmployeeStore employees_{database_};
    sql::SqlDepartmentStore departments_{database_};
    sql::SqlPublicationStore publications_{database_};
    sql::SqlFileStore files_{database_};
    SqliteSearchIndex search_{database_};
    sql::SqlSummaryStore summary_{database_};
    sql::SqlChangeTracker changes_{database_};
};

} // namespace veltan::portal::sqlite
