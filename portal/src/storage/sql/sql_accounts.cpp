/*
 * Keeps accounts and their password hashes in the users table, through read and write transactions
 * of the shared database object. Both the duplicate check and the credentials lookup compare
 * emails with SQL lower() on each side, so they agree on what counts as the same address. Password
 * reads and updates parse the id before opening a transaction, so text that names no row costs no
 * query.
 */
#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

namespace veltan::portal::sql {

bool SqlAccountStore::hasAccounts() {
    return db_.read([](Connection& c) { return c.prepare("SELECT 1 FROM users LIMIT 1").step(); });
}

Id SqlAccountStore::createAccount(const std::string& email, const std::string& passwordHash,
                                  const std::string& role, Millis createdAt) {
    return db_.write(areaBit(DataArea::People), [&](Connection& c) {
        {
            // Writers are serialised, so no other write can take the address between this check
            // and the insert. The inner block resets the statement before the insert runs.
            Statement taken = c.prepare("SELECT 1 FROM users WHERE lower(email) = lower(?)");
            if (taken.bind(1, email).step()) {
                throw StorageConflict(StorageConflict::Reason::EmailTaken, email);
            }
        }
        return idText(c.prepare("INSERT INTO users (email, password_hash, role, created_at)"
                                " VALUES (?, ?, ?, ?) RETURNING id")
                          .bind(1, email)
                          .bind(2, passwordHash)
                          .bind(3, role)
                          .bind(4, createdAt)
                          .insertedId());
    });
}

std::optional<Credentials> SqlAccountStore::findCredentials(const std::string& email) {
    return db_.read([&](Connection& c) -> std::optional<Credentials> {
        Statement row = c.prepare("SELECT " VELTAN_ACCOUNT_COLUMNS
                                  ", u.password_hash FROM users u WHERE lower(u.email) = lower(?)");
        if (!row.bind(1, email).step()) {
            return std::nullopt;
        }
        // The hash is selected right after the account columns, so their count is its zero-based
        // index.
        return Credentials{readAccount(row, 0), row.text(kAccountColumnCount)};
    });
}

std::optional<std::string> SqlAccountStore::passwordHash(const Id& accountId) {
    const auto id = parseId(accountId);
    if (!id) {
        return std::nullopt;
    }
    return db_.read([&](Connection& c) -> std::optional<std::string> {
        Statement row = c.prepare("SELECT password_hash FROM users WHERE id = ?");
        if (!row.bind(1, *id).step()) {
            return std::nullopt;
        }
        return row.text(0);
    });
}

bool SqlAccountStore::setPasswordHash(const Id& accountId, const std::string& passwordHash) {
    const auto id = parseId(accountId);
    if (!id) {
        return false;
    }
    // No answer shows the hash, so no area's change counter has to grow.
    return db_.write(kNoArea, [&](Connection& c) {
        c.prepare("UPDATE users SET password_hash = ? WHERE id = ?")
            .bind(1, passwordHash)
            .bind(2, *id)
            .run();
        // Zero changed rows means that no account has this id.
        return c.changes() > 0;
    });
}

std::optional<Person> SqlAccountStore::findPerson(const Id& accountId) {
    return db_.read([&](Connection& c) { return loadPerson(c, accountId); });
}

} // namespace veltan::portal::sql
