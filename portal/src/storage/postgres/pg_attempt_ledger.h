#pragma once

#include "security/attempt_ledger.h"
#include "storage/postgres/pg_database.h"

#include <atomic>

namespace veltan::portal::postgres {

// Sign-in failures counted in the database, so guesses spread over several instances add up.
// Each change locks the key's row, so parallel attempts anywhere are counted one by one.
class PgAttemptLedger final : public AttemptLedger {
public:
    PgAttemptLedger(Database& database, std::string scope, int freeAttempts);

    int secondsToWait(std::string_view key, std::int64_t nowMs) override;
    int reserve(std::string_view key, std::int64_t nowMs) override;
    void recordFailure(std::string_view key, std::int64_t nowMs) override;
    void forgive(std::string_view key) override;
    void clear(std::string_view key) override;

private:
    // Fails the key's attempt unless a wait is due (when `checkFirst`); returns the wait.
    int fail(std::string_view key, std::int64_t nowMs, bool checkFirst);

    Database& database_;
    std::string scope_;
    int freeAttempts_;
    std::atomic<unsigned> writes_{0};
};

} // namespace veltan::portal::postgres
