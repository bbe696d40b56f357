/*
 * Runs SQL on PostgreSQL through libpq, with a limited pool of connections shared between threads.
 * A caller's work gets a connection on lease, inside a transaction unless the mode is Single; the
 * transaction commits when the work returns and rolls back when it throws. Ending the lease puts
 * the connection back, or drops it if it is unusable. Question marks in statements become numbered
 * parameters, and one check turns failed results into exceptions. Cached cursors gather
 * parameters, run on their first step and must be reset before they run again.
 */
#include "storage/postgres/pg_database.h"

#include <charconv>
#include <libpq-fe.h>

namespace veltan::portal::postgres {

PgResult& PgResult::operator=(PgResult&& other) noexcept {
    if (this != &other) {
        PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

PgResult::~PgResult() {
    PQclear(result_);
}

int PgResult::rows() const {
    return result_ ? PQntuples(result_) : 0;
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

// The view points into the result, so it must not outlive it. NULL gives an empty view, the same
// as an empty value; isNull tells them apart.
std::string_view PgResult::bytes(int row, int column) const {
    return {PQgetvalue(result_, row, column),
            static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

// Parses the text form, so the result must not be binary. Where no number stands at the start, as
// with NULL, the value stays 0.
std::int64_t PgResult::integer(int row, int column) const {
    const std::string_view digits = bytes(row, column);
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

void PgCursor::set(int index, std::optional<std::string> value) {
    if (index < 1) {
        throw DatabaseError("parameter numbers start at 1");
    }
    // Parameters can be bound in any order: binding 3 first makes room for 1 and 2, which stay
    // NULL until set.
    if (parameters_.size() < static_cast<std::size_t>(index)) {
        parameters_.resize(static_cast<std::size_t>(index));
    }
    parameters_[static_cast<std::size_t>(index - 1)] = std::move(value);
}

void PgCursor::bindText(int index, std::string_view text) {
    set(index, std::string(text));
}

void PgCursor::bindInteger(int index, std::int64_t value) {
    set(index, std::to_string(value));
}

void PgCursor::bindNull(int index) {
    set(index, std::nullopt);
}

bool PgCursor::step() {
    // The first step runs the statement and fetches all its rows; later steps only move through
    // them. The index starts at -1, so the first increment lands on row 0.
    if (!ran_) {
        // Parameters left unbound are NULL, as on SQLite.
        parameters_.resize(static_cast<std::size_t>(parameterCount_));
        result_ = connection_.runPrepared(name_, parameters_);
        ran_ = true;
        row_ = -1;
    }
    return ++row_ < result_.rows();
}

std::string PgCursor::text(int column) const {
    return std::string(result_.bytes(row_, column));
}

std::int64_t PgCursor::integer(int column) const {
    return result_.integer(row_, column);
}

bool PgCursor::isNull(int column) const {
    return result_.isNull(row_, column);
}

void PgCursor::reset() noexcept {
    // Without this, a value bound in an earlier use could stand in for a parameter left unbound in
    // the next.
    parameters_.clear();
    result_ = PgResult();
    ran_ = false;
    row_ = -1;
}

// Rewrites question marks outside quotes: a = ? AND b = ? gets $1 and $2. A number is kept, and a
// plain mark goes on from the highest so far, so ?3 followed by ? gives $3 and $4.
std::string numberedPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') {
            quoted = !quoted;
        }
        if (c != '?' || quoted) {
            out += c;
            continue;
        }
        std::size_t end = i + 1;
        while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9') {
            ++end;
        }
        if (end > i + 1) {
            const std::string_view digits = sql.substr(i + 1, end - i - 1);
            int number = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
            next = std::max(next, number);
            out += "$" + std::string(digits);
            i = end - 1;
        } else {
            out += "$" + std::to_string(++next);
        }
    }
    return out;
}

PgConnection::PgConnection(const std::string& uri) : handle_(PQconnectdb(uri.c_str())) {
    if (handle_ == nullptr || PQstatus(handle_) != CONNECTION_OK) {
        // libpq owns the message text, so it is copied before PQfinish frees it. The handle is
        // closed here because the destructor does not run when a constructor throws.
        const std::string message = handle_ ? PQerrorMessage(handle_) : "out of memory";
        PQfinish(handle_);
        handle_ = nullptr;
        throw DatabaseError("нет соединения с PostgreSQL: " + message);
    }
    PQsetClientEncoding(handle_, "UTF8");
    execute("SET TIME ZONE 'UTC'");
}

PgConnection::~PgConnection() {
    statements_.clear();
    PQfinish(handle_);
}

PgResult PgConnection::check(pg_result* raw, const std::string& what) {
    PgResult result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(handle_);
        throw DatabaseError(what.substr(0, 80) + ": " + message);
    }
    // An UPDATE of three rows reports "3"; commands with no row count report an empty text, and
    // the count stays 0.
    const char* affected = PQcmdTuples(raw);
    changes_ = 0;
    if (affected && *affected) {
        std::from_chars(affected, affected + std::char_traits<char>::length(affected), changes_);
    }
    return result;
}

// Prepares a statement the first time and keeps its cursor; a later request that finds it gets the
// same one, so two uses at a time would share parameters and row position. With two statements
// kept, the next is named s3.
sql::Statement PgConnection::prepare(const char* sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        const std::string name = "s" + std::to_string(statements_.size() + 1);
        check(PQprepare(handle_, name.c_str(), numberedPlaceholders(sql).c_str(), 0, nullptr), sql);
        const PgResult description = check(PQdescribePrepared(handle_, name.c_str()), sql);
        const int parameters = PQnparams(description.get());
        found = statements_.emplace(sql, std::make_unique<PgCursor>(*this, name, parameters)).first;
    }
    return sql::Statement(*found->second);
}

void PgConnection::execute(const char* sql) {
    check(PQexec(handle_, sql), sql);
}

// Parameters are text unless flagged: a flag list shorter than the parameter list leaves the rest
// as text. libpq uses the lengths only for binary ones.
PgResult PgConnection::run(const char* sql, const std::vector<std::string_view>& parameters,
                           const std::vector<bool>& binary, bool binaryResult) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        values.push_back(parameters[i].data());
        lengths.push_back(static_cast<int>(parameters[i].size()));
        formats.push_back(i < binary.size() && binary[i] ? 1 : 0);
    }
    // Text parameters must end in a terminator; copies keep them alive for the call.
    std::vector<std::string> texts(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (formats[i] == 0) {
            texts[i] = std::string(parameters[i]);
            values[i] = texts[i].c_str();
        }
    }
    return check(PQexecParams(handle_, numberedPlaceholders(sql).c_str(),
                              static_cast<int>(values.size()), nullptr, values.data(),
                              lengths.data(), formats.data(), binaryResult ? 1 : 0),
                 sql);
}

PgResult PgConnection::runNullable(const char* sql,
                                   const std::vector<std::optional<std::string>>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        values.push_back(parameter ? parameter->c_str() : nullptr);
    }
    return check(PQexecParams(handle_, numberedPlaceholders(sql).c_str(),
                              static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                              nullptr, 0),
                 sql);
}

PgResult PgConnection::runPrepared(const std::string& name,
                                   const std::vector<std::optional<std::string>>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        values.push_back(parameter ? parameter->c_str() : nullptr);
    }
    return check(PQexecPrepared(handle_, name.c_str(), static_cast<int>(values.size()),
                                values.data(), nullptr, nullptr, 0),
                 name);
}

bool PgConnection::healthy() const {
    // A connection still inside a transaction is refused too, so no caller inherits another's open
    // work.
    return PQstatus(handle_) == CONNECTION_OK && PQtransactionStatus(handle_) == PQTRANS_IDLE;
}

void PgConnection::rollbackQuietly() noexcept {
    // A failed rollback needs no handling: the connection then fails the health check and the
    // lease drops it.
    PQclear(PQexec(handle_, "ROLLBACK"));
}

Database::Lease::Lease(const Database& owner, std::unique_ptr<PgConnection> connection)
    : owner_(owner), connection_(std::move(connection)) {}

Database::Lease::~Lease() {
    {
        std::lock_guard lock(owner_.mutex_);
        // A broken connection (server restarted, network gone) is dropped; the next caller
        // opens a fresh one.
        if (connection_->healthy()) {
            owner_.idle_.push_back(std::move(connection_));
        } else {
            --owner_.open_;
        }
    }
    owner_.released_.notify_one();
    // A dropped connection is closed here, outside the lock, so others need not wait for it. One
    // that was put back has already left this pointer empty.
    connection_.reset();
}

Database::Database(std::string uri, std::size_t connections)
    : uri_(std::move(uri)), capacity_(std::max<std::size_t>(connections, 1)) {
    // One connection at once, so that a bad address fails at start, not at the first request.
    idle_.push_back(std::make_unique<PgConnection>(uri_));
    open_ = 1;
}

Database::Lease Database::acquire() const {
    std::unique_lock lock(mutex_);
    // open_ counts idle and leased connections alike. A thread holding a lease must not ask for
    // another: with all connections held that way, nobody would ever release one.
    released_.wait(lock, [this] { return !idle_.empty() || open_ < capacity_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // Counted before the lock is let go, so others see the place as taken while this one connects,
    // which can be slow.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PgConnection>(uri_));
    } catch (...) {
        // The place goes back and a waiter is woken; otherwise it could sleep on although there is
        // room.
        lock.lock();
        --open_;
        released_.notify_one();
        throw;
    }
}

void Database::withConnection(Mode mode, const std::function<void(PgConnection&)>& work,
                              DataAreas areas) {
    Lease lease = acquire();
    PgConnection& connection = *lease;
    if (mode == Mode::Single) {
        work(connection);
        return;
    }
    // Repeatable read gives all queries of one read the same snapshot.
    connection.execute(mode == Mode::Read ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"
                                          : "BEGIN");
    try {
        if (mode == Mode::Write) {
            // The row lock from this update lasts until the transaction ends, so writers queue
            // here, also across instances.
            connection.execute("UPDATE portal_generation SET value = value + 1");
            if (areas != kNoArea) {
                // In the same transaction as the write: an instance that sees the new counter
                // also sees the data it counts.
                const std::string mask = std::to_string(areas);
                // Bit n of the mask stands for area n: a mask of 5 raises areas 0 and 2.
                connection.run("UPDATE portal_changes SET value = value + 1"
                               " WHERE (?::integer >> area) & 1 = 1",
                               {mask});
            }
        }
        work(connection);
        connection.execute("COMMIT");
    } catch (...) {
        connection.rollbackQuietly();
        throw;
    }
}

void Database::transact(bool writing, DataAreas areas,
                        const std::function<void(sql::Connection&)>& work) {
    withConnection(
        writing ? Mode::Write : Mode::Read, [&](PgConnection& connection) { work(connection); },
        areas);
}

DataVersion Database::version() const {
    return version_.get([this] {
        Lease lease = acquire();
        const PgResult rows = (*lease).run("SELECT area, value FROM portal_changes", {});
        DataVersion version{};
        for (int row = 0; row < rows.rows(); ++row) {
            const auto area = static_cast<std::size_t>(rows.integer(row, 0));
            // Rows for areas beyond the array are skipped, and areas without a row stay 0.
            if (area < version.size()) {
                version[area] = static_cast<std::uint64_t>(rows.integer(row, 1));
            }
        }
        return version;
    });
}

} // namespace veltan::portal::postgres
