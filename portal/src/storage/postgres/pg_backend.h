#pragma once

#include "storage/postgres/pg_attempt_ledger.h"
#include "storage/postgres/pg_blob_store.h"
#include "storage/postgres/pg_database.h"
#include "storage/postgres/pg_search.h"
#include "storage/sql/sql_stores.h"
#include "storage/storage_backend.h"

namespace veltan::portal::postgres {

// Held while the database is looked at and filled for the first time (by a starting portal or
// a migration), so that this happens once.
std::shared_ptr<const void> lockFirstStart(const std::string& uri);

// The PostgreSQL backend: everything several instances must share lives in the database;
// the local folder only holds request bodies on their way.
class PgBackend final : public StorageBackend {
public:
    PgBackend(const std::string& uri, std::size_t connections);

    Storage storage() override;
    BlobStore& images() override { return images_; }
    BlobStore& files() override { return files_; }
    LoginThrottle& loginThrottle() override { return throttle_; }
    std::shared_ptr<const void> lockFirstStart() override;

private:
    static Database& migrated(Database& database);

    std::string uri_;
    Database database_;
    sql::SqlAccountStore accounts_{migrated(database_)};
    sql::SqlSessionStore sessions_{database_};
    sql::SqlEmployeeStore employees_{database_};
    sql::SqlDepartmentStore departments_{database_};
    sql::SqlPublicationStore publications_{database_};
    sql::SqlFileStore fileRecords_{database_};
    PgSearchIndex search_{database_};
    sql::SqlSummaryStore summary_{database_};
    sql::SqlChangeTracker changes_{database_};
    PgBlobStore images_;
    PgBlobStore files_;
    LoginThrottle throttle_;
};

} // namespace veltan::portal::postgres
