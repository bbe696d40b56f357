/*
 * Keeps a row of failures per scope and key digest and works out from it how long the key must
 * wait. Reserving and recording both go through one routine that locks the row, changes the count
 * and writes it back. Reserving counts the attempt at once, so a caller can afterwards take that
 * one back with forgive, or drop the whole row with clear. Asking for the wait alone changes
 * nothing.
 */
#include "storage/postgres/pg_attempt_ledger.h"

#include <sodium.h>

namespace veltan::portal::postgres {

namespace {

std::string hexDigest(std::string_view key) {
    const std::string digest = attemptKeyDigest(key);
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(digest.data()),
                   digest.size());
    hex.pop_back();
    return hex;
}

// Expects failures in the first column and last_at in the second, so both selects must keep that
// order.
std::optional<AttemptRecord> recordOf(const PgResult& row) {
    if (row.rows() == 0) {
        return std::nullopt;
    }
    return AttemptRecord{static_cast<int>(row.integer(0, 0)), row.integer(0, 1)};
}

// Keys quiet for longer than the forgetting time count as new: their rows can go.
constexpr unsigned kPurgeEveryWrites = 256;

} // namespace

PgAttemptLedger::PgAttemptLedger(Database& database, std::string scope, int freeAttempts)
    : database_(database), scope_(std::move(scope)), freeAttempts_(freeAttempts) {}

int PgAttemptLedger::secondsToWait(std::string_view key, std::int64_t nowMs) {
    const std::string digest = hexDigest(key);
    return database_.bookkeep([&](PgConnection& c) {
        const auto record = recordOf(
            c.run("SELECT failures, last_at FROM sign_in_attempts WHERE scope = ? AND digest = ?",
                  {scope_, digest}));
        return record ? record->secondsToWait(freeAttempts_, nowMs) : 0;
    });
}

int PgAttemptLedger::fail(std::string_view key, std::int64_t nowMs, bool checkFirst) {
    const std::string digest = hexDigest(key);
    // True on this ledger's 256th call, its 512th and so on; the purge then covers every scope,
    // not just its own.
    const bool purge = ++writes_ % kPurgeEveryWrites == 0;
    return database_.bookkeep([&](PgConnection& c) {
        // Must come before the insert: the new row's last_at of 0 would count as long quiet, and
        // the purge would delete it before it is read.
        if (purge) {
            c.run("DELETE FROM sign_in_attempts WHERE last_at < ?",
                  {std::to_string(nowMs - AttemptRecord::kForgetAfterMs)});
        }
        // Gives FOR UPDATE a row to lock even for a new key. Without one, two parallel first
        // failures would each find nothing and lock nothing.
        c.run("INSERT INTO sign_in_attempts (scope, digest, failures, last_at)"
              " VALUES (?, ?, 0, 0) ON CONFLICT DO NOTHING",
              {scope_, digest});
        AttemptRecord record = *recordOf(
            c.run("SELECT failures, last_at FROM sign_in_attempts WHERE scope = ? AND digest = ?"
                  " FOR UPDATE",
                  {scope_, digest}));
        if (checkFirst) {
            // Leaves the count as it is: an attempt refused because of a wait does not lengthen
            // that wait.
            if (const int wait = record.secondsToWait(freeAttempts_, nowMs); wait > 0) {
                return wait;
            }
        }
        record.fail(nowMs);
        c.run(
            "UPDATE sign_in_attempts SET failures = ?, last_at = ? WHERE scope = ? AND digest = ?",
            {std::to_string(record.failures), std::to_string(record.lastAt), scope_, digest});
        return 0;
    });
}

int PgAttemptLedger::reserve(std::string_view key, std::int64_t nowMs) {
    return fail(key, nowMs, true);
}

void PgAttemptLedger::recordFailure(std::string_view key, std::int64_t nowMs) {
    fail(key, nowMs, false);
}

void PgAttemptLedger::forgive(std::string_view key) {
    const std::string digest = hexDigest(key);
    database_.bookkeep([&](PgConnection& c) {
        // last_at stays as it was, and the floor keeps 0 at 0 rather than -1.
        c.run("UPDATE sign_in_attempts SET failures = greatest(failures - 1, 0)"
              " WHERE scope = ? AND digest = ?",
              {scope_, digest});
    });
}

void PgAttemptLedger::clear(std::string_view key) {
    const std::string digest = hexDigest(key);
    database_.bookkeep([&](PgConnection& c) {
        c.run("DELETE FROM sign_in_attempts WHERE scope = ? AND digest = ?", {scope_, digest});
    });
}

} // namespace veltan::portal::postgres
