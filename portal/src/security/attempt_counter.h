#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltan::portal {

// Failed attempts per key (an e-mail, an address): after `freeAttempts` failures each further
// attempt waits, the wait doubling from 1 s up to a minute. Keys are kept only as short
// digests and at most `capacity` of them (the least recently used go first), so no input can
// make the table grow without bound.
class AttemptCounter {
public:
    AttemptCounter(int freeAttempts, std::size_t capacity);

    // Seconds still to wait before the next attempt; 0 when it may go ahead.
    int secondsToWait(std::string_view key, std::int64_t nowMs);
    // When no wait is due, counts the attempt as failed at once and returns 0, so parallel
    // attempts cannot all pass the check before any of them fails; else the seconds to wait.
    int reserve(std::string_view key, std::int64_t nowMs);
    void recordFailure(std::string_view key, std::int64_t nowMs);
    // Takes back one counted failure: a reserved attempt that turned out well.
    void forgive(std::string_view key);
    void clear(std::string_view key);

    std::size_t size();

private:
    struct Entry {
        std::string digest;
        int failures = 0;
        std::int64_t lastAt = 0;
    };
    using Entries = std::list<Entry>;

    int waitLocked(const std::string& digest, std::int64_t nowMs);
    void failLocked(const std::string& digest, std::int64_t nowMs);

    int freeAttempts_;
    std::size_t capacity_;
    std::mutex mutex_;
    Entries recent_; // most recently used first
    std::unordered_map<std::string, Entries::iterator> byDigest_;
};

} // namespace veltan::portal
