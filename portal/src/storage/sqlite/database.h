#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veltan::portal::sqlite {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A prepared statement borrowed from its connection's cache; it is reset when it goes away.
class Statement {
public:
    explicit Statement(sqlite3_stmt* handle);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    Statement& bindOptional(int index, const std::optional<std::string>& text);
    Statement& bindNull(int index);

    // True while a row is available.
    bool step();
    // Runs a statement that answers no rows.
    void run();

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    std::optional<std::string> optionalText(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* handle_;
};

class Connection {
public:
    explicit Connection(const std::filesystem::path& file);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // `sql` must outlive the connection (a string literal): its address keys the cache.
    Statement prepare(const char* sql);
    void execute(const char* sql);
    // Used while an error is already on its way: a failed rollback must not replace it.
    void rollbackQuietly() noexcept;
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* handle_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// A pool of connections to one SQLite file in WAL mode: readers never wait for the writer, and
// every call runs inside one transaction, so a failing call leaves nothing half-written.
class Database {
public:
    explicit Database(std::filesystem::path file);

    template <typename Work> auto read(Work&& work) {
        return inTransaction("BEGIN", std::forward<Work>(work));
    }
    // BEGIN IMMEDIATE takes the write lock up front, so two writers never deadlock on upgrade.
    // The generation grows only after the commit, so an answer built from data read before a
    // write is never kept as if it were newer.
    template <typename Work> auto write(Work&& work) {
        struct CountOnExit {
            std::atomic<std::uint64_t>& generation;
            ~CountOnExit() { ++generation; }
        } counter{generation_};
        return inTransaction("BEGIN IMMEDIATE", std::forward<Work>(work));
    }

    std::uint64_t generation() const { return generation_.load(); }

    // Folds the WAL back into the main file; called once on a graceful stop.
    void checkpoint();

private:
    class Lease {
    public:
        Lease(Database& owner, std::unique_ptr<Connection> connection);
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        Connection& operator*() { return *connection_; }

    private:
        Database& owner_;
        std::unique_ptr<Connection> connection_;
    };

    Lease acquire();

    template <typename Work> auto inTransaction(const char* begin, Work&& work) {
        Lease lease = acquire();
        Connection& connection = *lease;
        connection.execute(begin);
        try {
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                work(connection);
                connection.execute("COMMIT");
            } else {
                auto result = work(connection);
                connection.execute("COMMIT");
                return result;
            }
        } catch (...) {
            connection.rollbackQuietly();
            throw;
        }
    }

    std::filesystem::path file_;
    std::atomic<std::uint64_t> generation_{0};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

// Identifiers are decimal text outside and integers inside; anything else names no row.
std::optional<std::int64_t> parseId(std::string_view id);

} // namespace veltan::portal::sqlite
