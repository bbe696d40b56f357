#pragma once

#include "storage/fresh_read.h"
#include "storage/sql/sql_database.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace veltan::portal::postgres {

using sql::DatabaseError;

class PgConnection;

// A result owned until the next statement on the same cursor.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result) : result_(result) {}
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult();

    pg_result* get() const { return result_; }
    int rows() const;
    bool isNull(int row, int column) const;
    std::string_view bytes(int row, int column) const;
    std::int64_t integer(int row, int column) const;

private:
    pg_result* result_ = nullptr;
};

// A statement prepared on the server once per connection; parameters travel as text.
class PgCursor final : public sql::Cursor {
public:
    PgCursor(PgConnection& connection, std::string name, int parameterCount)
        : connection_(connection), name_(std::move(name)), parameterCount_(parameterCount) {}

    void bindText(int index, std::string_view text) override;
    void bindInteger(int index, std::int64_t value) override;
    void bindNull(int index) override;
    bool step() override;
    std::string text(int column) const override;
    std::int64_t integer(int column) const override;
    bool isNull(int column) const override;
    void reset() noexcept override;

private:
    void set(int index, std::optional<std::string> value);

    PgConnection& connection_;
    std::string name_;
    int parameterCount_;
    std::vector<std::optional<std::string>> parameters_;
    PgResult result_;
    bool ran_ = false;
    int row_ = -1;
};

class PgConnection final : public sql::Connection {
public:
    explicit PgConnection(const std::string& uri);
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection() override;

    sql::Statement prepare(const char* sql) override;
    void execute(const char* sql) override;
    std::int64_t changes() const override { return changes_; }

    // A statement with its parameters, text or binary, for what the cursors do not carry
    // (bytes of blobs); binary answers when asked.
    PgResult run(const char* sql, const std::vector<std::string_view>& parameters,
                 const std::vector<bool>& binary = {}, bool binaryResult = false);
    // A statement with text parameters, any of which may be NULL.
    PgResult runNullable(const char* sql,
                         const std::vector<std::optional<std::string>>& parameters);
    // Runs a prepared statement; used by the cursors.
    PgResult runPrepared(const std::string& name,
                         const std::vector<std::optional<std::string>>& parameters);
    bool healthy() const;
    void rollbackQuietly() noexcept;

private:
    PgResult check(pg_result* result, const std::string& what);

    pg_conn* handle_ = nullptr;
    std::unordered_map<const char*, std::unique_ptr<PgCursor>> statements_;
    std::int64_t changes_ = 0;
};

// `?` and `?N` placeholders as PostgreSQL's `$N`, outside quoted text.
std::string numberedPlaceholders(std::string_view sql);

// A small pool of connections to one PostgreSQL database, opened as needed up to a bound;
// callers wait for a free one beyond it. Reads run in one snapshot; writes first take the
// row that counts changes, which serialises writers across every instance of the portal
// (so checks before writes hold, as they do on SQLite) and lets each instance see that
// another one changed something.
class Database final : public sql::Database {
public:
    Database(std::string uri, std::size_t connections);

    // Read from the database at each call, so a write through another instance is seen at once.
    DataVersion version() const override;

    // A transaction for bookkeeping that no answer shows (throttle counts, blob bytes): it
    // neither waits for other writers nor counts as a change.
    template <typename Work> auto bookkeep(Work&& work) {
        using Result = decltype(work(std::declval<PgConnection&>()));
        if constexpr (std::is_void_v<Result>) {
            withConnection(Mode::Bookkeeping, [&](PgConnection& c) { work(c); });
        } else {
            std::optional<Result> result;
            withConnection(Mode::Bookkeeping, [&](PgConnection& c) { result.emplace(work(c)); });
            return std::move(*result);
        }
    }
    // A read of blob bytes, in one snapshot.
    template <typename Work> void readRaw(Work&& work) {
        withConnection(Mode::Read, [&](PgConnection& c) { work(c); });
    }
    // One statement, outside any transaction: it sees one snapshot by itself, and saves the
    // two round trips of a transaction around it.
    template <typename Work> void readOnce(Work&& work) {
        withConnection(Mode::Single, [&](PgConnection& c) { work(c); });
    }

protected:
    void transact(bool writing, DataAreas areas,
                  const std::function<void(sql::Connection&)>& work) override;
    void readStatement(const std::function<void(sql::Connection&)>& work) override {
        withConnection(Mode::Single, [&](PgConnection& c) { work(c); });
    }

private:
    enum class Mode { Read, Write, Bookkeeping, Single };

    class Lease {
    public:
        Lease(const Database& owner, std::unique_ptr<PgConnection> connection);
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        PgConnection& operator*() { return *connection_; }

    private:
        const Database& owner_;
        std::unique_ptr<PgConnection> connection_;
    };

    Lease acquire() const;
    void withConnection(Mode mode, const std::function<void(PgConnection&)>& work,
                        DataAreas areas = kNoArea);

    std::string uri_;
    std::size_t capacity_;
    // Every kept answer asks for the change counters; requests arriving together share a read.
    mutable FreshRead<DataVersion> version_;
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    mutable std::size_t open_ = 0;
    mutable std::vector<std::unique_ptr<PgConnection>> idle_;
};

} // namespace veltan::portal::postgres
