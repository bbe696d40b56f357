#pragma once

#include "storage/sql/sql_database.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veltan::portal::sqlite {

using sql::DatabaseError;

class SqliteCursor final : public sql::Cursor {
public:
    explicit SqliteCursor(sqlite3_stmt* handle) : handle_(handle) {}
    ~SqliteCursor() override;

    void bindText(int index, std::string_view text) override;
    void bindInteger(int index, std::int64_t value) override;
    void bindNull(int index) override;
    bool step() override;
    std::string text(int column) const override;
    std::int64_t integer(int column) const override;
    bool isNull(int column) const override;
    void reset() noexcept override;

private:
    sqlite3_stmt* handle_;
};

class SqliteConnection final : public sql::Connection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() override;

    sql::Statement prepare(const char* sql) override;
    void execute(const char* sql) override;
    std::int64_t changes() const override;
    // Used while an error is already on its way: a failed rollback must not replace it.
    void rollbackQuietly() noexcept;

private:
    sqlite3* handle_ = nullptr;
    std::unordered_map<const char*, std::unique_ptr<SqliteCursor>> statements_;
};

// A pool of connections to one SQLite file in WAL mode: readers never wait for the writer.
class Database final : public sql::Database {
public:
    explicit Database(std::filesystem::path file);

    // One portal process per data folder, so the counters of this process are all there is.
    DataVersion version() const override;

    // Folds the WAL back into the main file; called once on a graceful stop.
    void checkpoint();

protected:
    void transact(bool writing, DataAreas areas,
                  const std::function<void(sql::Connection&)>& work) override;

private:
    class Lease {
    public:
        Lease(Database& owner, std::unique_ptr<SqliteConnection> connection);
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        SqliteConnection& operator*() { return *connection_; }

    private:
        Database& owner_;
        std::unique_ptr<SqliteConnection> connection_;
    };

    Lease acquire();

    std::filesystem::path file_;
    std::array<std::atomic<std::uint64_t>, kDataAreaCount> versions_{};
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

} // namespace veltan::portal::sqlite
