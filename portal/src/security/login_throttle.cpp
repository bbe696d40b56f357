#include "security/login_throttle.h"

#include <algorithm>
#include <cctype>

namespace veltan::portal {

namespace {

constexpr std::int64_t kMaxWaitMs = 60'000;
constexpr std::int64_t kForgetAfterMs = 15 * 60'000;
constexpr std::size_t kMaxTracked = 100'000;

} // namespace

std::string LoginThrottle::key(std::string_view email) {
    std::string lowered(email);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::int64_t LoginThrottle::waitMs(int failures) {
    if (failures < kFreeAttempts) {
        return 0;
    }
    const int doublings = std::min(failures - kFreeAttempts, 6);
    return std::min<std::int64_t>(1000LL << doublings, kMaxWaitMs);
}

int LoginThrottle::secondsToWait(std::string_view email, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    const auto found = failures_.find(key(email));
    if (found == failures_.end()) {
        return 0;
    }
    const std::int64_t readyAt = found->second.lastAt + waitMs(found->second.count);
    if (readyAt <= nowMs) {
        return 0;
    }
    return static_cast<int>((readyAt - nowMs + 999) / 1000);
}

void LoginThrottle::recordFailure(std::string_view email, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (failures_.size() >= kMaxTracked) {
        forgetStale(nowMs);
    }
    Failures& entry = failures_[key(email)];
    if (nowMs - entry.lastAt > kForgetAfterMs) {
        entry.count = 0;
    }
    ++entry.count;
    entry.lastAt = nowMs;
}

void LoginThrottle::recordSuccess(std::string_view email) {
    std::lock_guard lock(mutex_);
    failures_.erase(key(email));
}

void LoginThrottle::forgetStale(std::int64_t nowMs) {
    std::erase_if(failures_,
                  [&](const auto& entry) { return nowMs - entry.second.lastAt > kForgetAfterMs; });
}

} // namespace veltan::portal
