/*
 * Runs the portal's SQL on SQLite through a pool of connections. A transaction leases a
 * connection, begins, runs the caller's work, then commits or rolls back, and the lease puts the
 * connection back. Each connection caches its prepared statements, so a query is compiled once per
 * connection and its cursor reused. SQLite errors in stepping, preparing and executing surface as
 * DatabaseError. The pool's mutex guards only the idle list; the change counters are atomics.
 */
#include "storage/sqlite/database.h"

#include <sqlite3.h>

namespace veltan::portal::sqlite {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

} // namespace

SqliteCursor::~SqliteCursor() {
    sqlite3_finalize(handle_);
}

void SqliteCursor::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die before step(); the explicit
    // length is needed because a view need not end in NUL.
    sqlite3_bind_text(handle_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteCursor::bindInteger(int index, std::int64_t value) {
    sqlite3_bind_int64(handle_, index, value);
}

void SqliteCursor::bindNull(int index) {
    sqlite3_bind_null(handle_, index);
}

bool SqliteCursor::step() {
    const int rc = sqlite3_step(handle_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail(sqlite3_db_handle(handle_), "statement failed");
}

// SQL NULL comes back as an empty string, and integer() gives 0 for it, so only isNull() can tell
// them apart.
std::string SqliteCursor::text(int column) const {
    const auto* bytes = sqlite3_column_text(handle_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(sqlite3_column_bytes(handle_, column)))
                 : std::string();
}

std::int64_t SqliteCursor::integer(int column) const {
    return sqlite3_column_int64(handle_, column);
}

bool SqliteCursor::isNull(int column) const {
    return sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

void SqliteCursor::reset() noexcept {
    sqlite3_reset(handle_);
    // sqlite3_reset keeps the bound values; without this a cached cursor would carry them into its
    // next use.
    sqlite3_clear_bindings(handle_);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &handle_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open can
        // still leave a handle to release.
        std::string message = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
        sqlite3_close(handle_);
        throw DatabaseError("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(handle_, 10'000);
    execute("PRAGMA journal_mode=WAL");
    // NORMAL in WAL mode keeps every commit across a crash of the process; only a power loss
    // can take the last commits, which is the usual trade for a server on one machine.
    execute("PRAGMA synchronous=NORMAL");
    // This setting is per connection and has no effect inside a transaction; the schema's cascades
    // depend on it.
    execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // Statements must be finalized first, since sqlite3_close refuses to close a connection that
    // still has any.
    statements_.clear();
    sqlite3_close(handle_);
}

sql::Statement SqliteConnection::prepare(const char* sql) {
    // The key is the pointer, not the text: pass string literals, never a temporary buffer whose
    // address may later hold other SQL.
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            fail(handle_, std::string("cannot prepare ") + sql);
        }
        found = statements_.emplace(sql, std::make_unique<SqliteCursor>(statement)).first;
    }
    return sql::Statement(*found->second);
}

void SqliteConnection::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(std::string(sql).substr(0, 60) + ": " + message);
    }
}

void SqliteConnection::rollbackQuietly() noexcept {
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Counts the rows of the latest INSERT, UPDATE or DELETE, without those touched by triggers or
// cascades.
std::int64_t SqliteConnection::changes() const {
    return sqlite3_changes64(handle_);
}

Database::Lease::Lease(Database& owner, std::unique_ptr<SqliteConnection> connection)
    : owner_(owner), connection_(std::move(connection)) {}

Database::Lease::~Lease() {
    std::lock_guard lock(owner_.mutex_);
    owner_.idle_.push_back(std::move(connection_));
}

Database::Database(std::filesystem::path file) : file_(std::move(file)) {
    // Open one connection at once so that a bad path fails at start, not at the first request.
    idle_.push_back(std::make_unique<SqliteConnection>(file_));
}

Database::Lease Database::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Opened outside the lock, so a slow open does not hold up other threads. The pool grows to
    // the highest number of simultaneous leases.
    return Lease(*this, std::make_unique<SqliteConnection>(file_));
}

DataVersion Database::version() const {
    DataVersion version{};
    for (std::size_t area = 0; area < version.size(); ++area) {
        version[area] = versions_[area].load();
    }
    return version;
}

// BEGIN IMMEDIATE takes the write lock up front, so two writers never deadlock on upgrade. The
// counters grow only after the commit (or the failure), so an answer built from data read before
// a write is never kept as if it were newer.
void Database::transact(bool writing, DataAreas areas,
                        const std::function<void(sql::Connection&)>& work) {
    // Declared before the lease, so it is destroyed after it. For News and Files the mask is 4 |
    // 16 = 20, which raises counters 2 and 4.
    struct CountOnExit {
        std::array<std::atomic<std::uint64_t>, kDataAreaCount>& versions;
        DataAreas areas;
        ~CountOnExit() {
            for (std::size_t area = 0; area < versions.size(); ++area) {
                if (areas & (1u << area)) {
                    ++versions[area];
                }
            }
        }
    } counter{versions_, writing ? areas : kNoArea};
    Lease lease = acquire();
    SqliteConnection& connection = *lease;
    // Outside the try block, because a failed BEGIN leaves nothing to roll back.
    connection.execute(writing ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        work(connection);
        connection.execute("COMMIT");
    } catch (...) {
        connection.rollbackQuietly();
        throw;
    }
}

void Database::checkpoint() {
    Lease lease = acquire();
    (*lease).execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace veltan::portal::sqlite
