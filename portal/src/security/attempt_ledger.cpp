/*
 * Turns a count of failures and the time of the last one into a wait, and shortens keys to
 * fixed-size digests.
 */
#include "security/attempt_ledger.h"

#include <algorithm>
#include <sodium.h>

namespace veltan::portal {

namespace {

constexpr std::int64_t kMaxWaitMs = 60'000;
constexpr std::size_t kDigestBytes = 16;

std::int64_t waitMs(int failures, int freeAttempts) {
    if (failures < freeAttempts) {
        return 0;
    }
    // With 5 free attempts, 5 failures give 1 s, 6 give 2 s and 10 give 32 s; from 11 on the 64 s
    // is cut to 60 s.
    const int doublings = std::min(failures - freeAttempts, 6);
    return std::min<std::int64_t>(1000LL << doublings, kMaxWaitMs);
}

} // namespace

int AttemptRecord::secondsToWait(int freeAttempts, std::int64_t nowMs) const {
    const std::int64_t readyAt = lastAt + waitMs(failures, freeAttempts);
    if (readyAt <= nowMs) {
        return 0;
    }
    // Rounds up, so 1 ms left is reported as 1 s and not as 0, which means go ahead.
    return static_cast<int>((readyAt - nowMs + 999) / 1000);
}

void AttemptRecord::fail(std::int64_t nowMs) {
    if (nowMs - lastAt > kForgetAfterMs) {
        failures = 0;
    }
    ++failures;
    lastAt = nowMs;
}

std::string attemptKeyDigest(std::string_view key) {
    unsigned char out[kDigestBytes];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(key.data()),
                       key.size(), nullptr, 0);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

} // namespace veltan::portal
