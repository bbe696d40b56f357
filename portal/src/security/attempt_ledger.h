#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltan::portal {

// Failed attempts per key (an e-mail, an address), wherever they are kept: after
// `freeAttempts` failures each further attempt waits, the wait doubling from 1 s up to a
// minute; a quiet quarter of an hour forgets the failures. Keys are kept only as digests.
class AttemptLedger {
public:
    virtual ~AttemptLedger() = default;

    // Seconds still to wait before the next attempt; 0 when it may go ahead.
    virtual int secondsToWait(std::string_view key, std::int64_t nowMs) = 0;
    // When no wait is due, counts the attempt as failed at once and returns 0, so parallel
    // attempts cannot all pass the check before any of them fails; else the seconds to wait.
    virtual int reserve(std::string_view key, std::int64_t nowMs) = 0;
    virtual void recordFailure(std::string_view key, std::int64_t nowMs) = 0;
    // Takes back one counted failure: a reserved attempt that turned out well.
    virtual void forgive(std::string_view key) = 0;
    virtual void clear(std::string_view key) = 0;
};

// The rule every ledger applies to a key's record.
struct AttemptRecord {
    // After this long without a failure a key's failures are forgotten.
    static constexpr std::int64_t kForgetAfterMs = 15 * 60'000;

    int failures = 0;
    std::int64_t lastAt = 0;

    int secondsToWait(int freeAttempts, std::int64_t nowMs) const;
    void fail(std::int64_t nowMs);
};

// The short digest a key is kept under.
std::string attemptKeyDigest(std::string_view key);

} // namespace veltan::portal
