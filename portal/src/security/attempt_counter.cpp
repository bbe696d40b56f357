#include "security/attempt_counter.h"

#include <algorithm>
#include <sodium.h>

namespace veltan::portal {

namespace {

constexpr std::int64_t kMaxWaitMs = 60'000;
constexpr std::int64_t kForgetAfterMs = 15 * 60'000;
constexpr std::size_t kDigestBytes = 16;

std::string digestOf(std::string_view key) {
    unsigned char out[kDigestBytes];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(key.data()),
                       key.size(), nullptr, 0);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

std::int64_t waitMs(int failures, int freeAttempts) {
    if (failures < freeAttempts) {
        return 0;
    }
    const int doublings = std::min(failures - freeAttempts, 6);
    return std::min<std::int64_t>(1000LL << doublings, kMaxWaitMs);
}

} // namespace

AttemptCounter::AttemptCounter(int freeAttempts, std::size_t capacity)
    : freeAttempts_(freeAttempts), capacity_(std::max<std::size_t>(capacity, 1)) {}

int AttemptCounter::waitLocked(const std::string& digest, std::int64_t nowMs) {
    const auto found = byDigest_.find(digest);
    if (found == byDigest_.end()) {
        return 0;
    }
    const Entry& entry = *found->second;
    const std::int64_t readyAt = entry.lastAt + waitMs(entry.failures, freeAttempts_);
    if (readyAt <= nowMs) {
        return 0;
    }
    return static_cast<int>((readyAt - nowMs + 999) / 1000);
}

void AttemptCounter::failLocked(const std::string& digest, std::int64_t nowMs) {
    auto found = byDigest_.find(digest);
    if (found == byDigest_.end()) {
        if (byDigest_.size() >= capacity_) {
            byDigest_.erase(recent_.back().digest);
            recent_.pop_back();
        }
        recent_.push_front(Entry{digest});
        found = byDigest_.emplace(digest, recent_.begin()).first;
    } else {
        recent_.splice(recent_.begin(), recent_, found->second);
    }
    Entry& entry = *found->second;
    if (nowMs - entry.lastAt > kForgetAfterMs) {
        entry.failures = 0;
    }
    ++entry.failures;
    entry.lastAt = nowMs;
}

int AttemptCounter::secondsToWait(std::string_view key, std::int64_t nowMs) {
    const std::string digest = digestOf(key);
    std::lock_guard lock(mutex_);
    return waitLocked(digest, nowMs);
}

int AttemptCounter::reserve(std::string_view key, std::int64_t nowMs) {
    const std::string digest = digestOf(key);
    std::lock_guard lock(mutex_);
    if (const int wait = waitLocked(digest, nowMs); wait > 0) {
        return wait;
    }
    failLocked(digest, nowMs);
    return 0;
}

void AttemptCounter::recordFailure(std::string_view key, std::int64_t nowMs) {
    const std::string digest = digestOf(key);
    std::lock_guard lock(mutex_);
    failLocked(digest, nowMs);
}

void AttemptCounter::forgive(std::string_view key) {
    const std::string digest = digestOf(key);
    std::lock_guard lock(mutex_);
    if (const auto found = byDigest_.find(digest); found != byDigest_.end()) {
        found->second->failures = std::max(found->second->failures - 1, 0);
    }
}

void AttemptCounter::clear(std::string_view key) {
    const std::string digest = digestOf(key);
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
