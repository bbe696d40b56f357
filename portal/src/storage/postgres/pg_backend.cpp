#include "storage/postgres/pg_backend.h"

#include "storage/postgres/pg_migrations.h"

namespace veltan::portal::postgres {

namespace {

// Copies left by an instance that was killed while answering.
std::filesystem::path emptied(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

Database& PgBackend::migrated(Database& database) {
    migrate(database);
    return database;
}

PgBackend::PgBackend(const std::string& uri, std::size_t connections,
                     const std::filesystem::path& scratch)
    : uri_(uri), database_(uri, connections), images_(database_, "images", emptied(scratch)),
      files_(database_, "files", scratch),
      throttle_(std::make_unique<PgAttemptLedger>(database_, "email", LoginThrottle::kFreeAttempts),
                std::make_unique<PgAttemptLedger>(database_, "address",
                                                  LoginThrottle::kFreeAttemptsPerAddress)) {}

// A session lock on a connection of its own: it ends with the connection, even when the
// portal dies while holding it.
std::shared_ptr<const void> PgBackend::lockFirstStart() {
    auto connection = std::make_shared<PgConnection>(uri_);
    connection->execute("SELECT pg_advisory_lock(7460215902)");
    return connection;
}

Storage PgBackend::storage() {
    return Storage{accounts_,    sessions_, employees_, departments_, publications_,
                   fileRecords_, search_,   summary_,   changes_};
}

} // namespace veltan::portal::postgres
