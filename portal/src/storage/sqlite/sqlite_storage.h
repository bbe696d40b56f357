#pragma once

#include "storage/sqlite/sqlite_stores.h"

#include <filesystem>

namespace veltan::portal::sqlite {

// The SQLite backend: one database file, migrated when opened.
class SqliteStorage {
public:
    explicit SqliteStorage(const std::filesystem::path& file);

    Storage storage();
    void checkpoint() { database_.checkpoint(); }

private:
    Database database_;
    SqliteAccountStore accounts_{database_};
    SqliteSessionStore sessions_{database_};
    SqliteEmployeeStore employees_{database_};
    SqliteDepartmentStore departments_{database_};
    SqlitePublicationStore publications_{database_};
    SqliteFileStore files_{database_};
    SqliteSearchIndex search_{database_};
    SqliteSummaryStore summary_{database_};
    SqliteChangeTracker changes_{database_};
};

} // namespace veltan::portal::sqlite
