#include "storage/postgres/pg_backend.h"

#include "storage/postgres/pg_migrations.h"

namespace veltan::portal::postgres {

Database& PgBackend::migrated(Database& database) {
    migrate(database);
    return database;
}

PgBackend::PgBackend(const std::string& uri, std::size_t connections)
    : uri_(uri), database_(uri, connections), images_(database_, "images"),
      files_(database_, "files"),
      throttle_(std::make_unique<PgAttemptLedger>(database_, "email", LoginThrottle::kFreeAttempts),
                std::make_unique<PgAttemptLedger>(database_, "address",
                                                  LoginThrottle::kFreeAttemptsPerAddress)) {}

// A session lock on a connection of its own: it ends with the connection, even when the
// portal dies while holding it.
std::shared_ptr<const void> lockFirstStart(const std::string& uri) {
    auto connection = std::make_shared<PgConnection>(uri);
    connection->execute("SELECT pg_advisory_lock(7460215902)");
    return connection;
}

std::shared_ptr<const void> PgBackend::lockFirstStart() {
    return postgres::lockFirstStart(uri_);
}

Storage PgBackend::storage() {
    return Storage{accounts_,    sessions_, employees_, departments_, publications_,
                   fileRecords_, search_,   summary_,   changes_};
}

} // namespace veltan::portal::postgres
