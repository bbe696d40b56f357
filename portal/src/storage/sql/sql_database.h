#pragma once

#include "storage/storage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// What the stores need of a SQL database, whichever engine holds it. Queries are written once
// with `?` or `?N` placeholders; a backend that numbers them otherwise translates them.
namespace veltan::portal::sql {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A prepared statement inside its connection, run by the backend.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void bindText(int index, std::string_view text) = 0;
    virtual void bindInteger(int index, std::int64_t value) = 0;
    virtual void bindNull(int index) = 0;
    // Runs the statement at the first call; true while a row is available.
    virtual bool step() = 0;
    virtual std::string text(int column) const = 0;
    virtual std::int64_t integer(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // Forgets bindings and rows, so the statement can be used again.
    virtual void reset() noexcept = 0;
};

// A statement borrowed from its connection's cache; it is reset when it goes away.
class Statement {
public:
    explicit Statement(Cursor& cursor) : cursor_(&cursor) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { cursor_->reset(); }

    Statement& bind(int index, std::string_view text) {
        cursor_->bindText(index, text);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        cursor_->bindInteger(index, value);
        return *this;
    }
    Statement& bindOptional(int index, const std::optional<std::string>& text) {
        return text ? bind(index, std::string_view(*text)) : bindNull(index);
    }
    Statement& bindOptional(int index, const std::optional<std::int64_t>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }
    Statement& bindNull(int index) {
        cursor_->bindNull(index);
        return *this;
    }

    bool step() { return cursor_->step(); }
    // Runs a statement that answers no rows.
    void run() {
        while (step()) {
        }
    }
    // Runs an INSERT … RETURNING id and answers the new row's id.
    std::int64_t insertedId() {
        if (!step()) {
            throw DatabaseError("an insert answered no id");
        }
        return integer(0);
    }

    std::string text(int column) const { return cursor_->text(column); }
    std::int64_t integer(int column) const { return cursor_->integer(column); }
    std::optional<std::string> optionalText(int column) const {
        return isNull(column) ? std::nullopt : std::optional<std::string>(text(column));
    }
    bool isNull(int column) const { return cursor_->isNull(column); }

private:
    Cursor* cursor_;
};

class Connection {
public:
    virtual ~Connection() = default;
    // `sql` must outlive the connection (a string literal): its address keys the cache.
    virtual Statement prepare(const char* sql) = 0;
    virtual void execute(const char* sql) = 0;
    // Rows changed by the last statement that ran.
    virtual std::int64_t changes() const = 0;
};

// Every call runs inside one transaction, so a failing call leaves nothing half-written.
// Writers are serialised with each other; readers see one consistent state.
class Database {
public:
    virtual ~Database() = default;

    template <typename Work> auto read(Work&& work) { return run(false, kNoArea, work); }
    // A read of a single statement, which sees one snapshot by itself: an engine that pays round
    // trips for a transaction runs it outside one.
    template <typename Work> auto readOne(Work&& work) { return run(false, kNoArea, work, true); }
    // A write that changes what the answers of `areas` hold (kNoArea: none, as for sessions).
    template <typename Work> auto write(DataAreas areas, Work&& work) {
        return run(true, areas, work);
    }

    // Each area's counter grows after every committed write to it, whoever made it.
    virtual DataVersion version() const = 0;

protected:
    virtual void transact(bool writing, DataAreas areas,
                          const std::function<void(Connection&)>& work) = 0;
    virtual void readStatement(const std::function<void(Connection&)>& work) {
        transact(false, kNoArea, work);
    }

private:
    template <typename Work>
    auto run(bool writing, DataAreas areas, Work& work, bool oneStatement = false) {
        const auto runWork = [&](const std::function<void(Connection&)>& each) {
            if (oneStatement) {
                readStatement(each);
            } else {
                transact(writing, areas, each);
            }
        };
        using Result = decltype(work(std::declval<Connection&>()));
        if constexpr (std::is_void_v<Result>) {
            runWork([&](Connection& connection) { work(connection); });
        } else {
            std::optional<Result> result;
            runWork([&](Connection& connection) { result.emplace(work(connection)); });
            return std::move(*result);
        }
    }
};

// Identifiers are decimal text outside and integers inside; anything else names no row.
std::optional<std::int64_t> parseId(std::string_view id);

} // namespace veltan::portal::sql
