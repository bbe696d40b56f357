/*
 * Keeps failure records in a list ordered by latest failure, with a hash map from key digest to
 * list position, so lookup, reordering and eviction need no scan. Methods that take a key hash it
 * before locking the mutex; the functions ending in Locked expect it to be held. List and map must
 * hold the same entries, so an insertion or removal touches both.
 */
#include "security/attempt_counter.h"

#include <algorithm>

namespace veltan::portal {

// A capacity of 0 becomes 1, so failLocked does not call back() on an empty list.
AttemptCounter::AttemptCounter(int freeAttempts, std::size_t capacity)
    : freeAttempts_(freeAttempts), capacity_(std::max<std::size_t>(capacity, 1)) {}

int AttemptCounter::waitLocked(const std::string& digest, std::int64_t nowMs) {
    const auto found = byDigest_.find(digest);
    if (found == byDigest_.end()) {
        return 0;
    }
    return found->second->record.secondsToWait(freeAttempts_, nowMs);
}

void AttemptCounter::failLocked(const std::string& digest, std::int64_t nowMs) {
    auto found = byDigest_.find(digest);
    if (found == byDigest_.end()) {
        if (byDigest_.size() >= capacity_) {
            byDigest_.erase(recent_.back().digest);
            recent_.pop_back();
        }
        recent_.push_front(Entry{digest, {}});
        found = byDigest_.emplace(digest, recent_.begin()).first;
    } else {
        // splice relinks the node without invalidating the iterator stored in the map. waitLocked
        // does not reorder, so merely checking a key does not save it from eviction.
        recent_.splice(recent_.begin(), recent_, found->second);
    }
    found->second->record.fail(nowMs);
}

int AttemptCounter::secondsToWait(std::string_view key, std::int64_t nowMs) {
    const std::string digest = attemptKeyDigest(key);
    std::lock_guard lock(mutex_);
    return waitLocked(digest, nowMs);
}

int AttemptCounter::reserve(std::string_view key, std::int64_t nowMs) {
    const std::string digest = attemptKeyDigest(key);
    std::lock_guard lock(mutex_);
    // Check and count happen under one lock, so the second of two parallel calls sees the first
    // one's failure.
    if (const int wait = waitLocked(digest, nowMs); wait > 0) {
        return wait;
    }
    failLocked(digest, nowMs);
    return 0;
}

void AttemptCounter::recordFailure(std::string_view key, std::int64_t nowMs) {
    const std::string digest = attemptKeyDigest(key);
    std::lock_guard lock(mutex_);
    failLocked(digest, nowMs);
}

void AttemptCounter::forgive(std::string_view key) {
    const std::string digest = attemptKeyDigest(key);
    std::lock_guard lock(mutex_);
    if (const auto found = byDigest_.find(digest); found != byDigest_.end()) {
        found->second->record.failures = std::max(found->second->record.failures - 1, 0);
    }
}

void AttemptCounter::clear(std::string_view key) {
    const std::string digest = attemptKeyDigest(key);
    std::lock_guard lock(mutex_);
    if (const auto found = byDigest_.find(digest); found != byDigest_.end()) {
        recent_.erase(found->second);
        byDigest_.erase(found);
    }
}

std::size_t AttemptCounter::size() {
    std::lock_guard lock(mutex_);
    return byDigest_.size();
}

} // namespace veltan::portal
