#pragma once

#include "security/attempt_ledger.h"

#include <list>
#include <mutex>
#include <unordered_map>

namespace veltan::portal {

// An attempt ledger in this process's memory. At most `capacity` keys are kept (the least
// recently used go first), so no input can make the table grow without bound.
class AttemptCounter final : public AttemptLedger {
public:
    AttemptCounter(int freeAttempts, std::size_t capacity);

    int secondsToWait(std::string_view key, std::int64_t nowMs) override;
    int reserve(std::string_view key, std::int64_t nowMs) override;
    void recordFailure(std::string_view key, std::int64_t nowMs) override;
    void forgive(std::string_view key) override;
    void clear(std::string_view key) override;

    std::size_t size();

private:
    struct Entry {
        std::string digest;
        AttemptRecord record;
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
