#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltan::portal {

// Slows down password guessing for one e-mail: after a few consecutive failures each further
// attempt must wait, the wait doubling up to a minute. A success clears the count.
class LoginThrottle {
public:
    static constexpr int kFreeAttempts = 5;

    // Seconds the caller still has to wait before the next attempt; 0 when it may go ahead.
    int secondsToWait(std::string_view email, std::int64_t nowMs);
    void recordFailure(std::string_view email, std::int64_t nowMs);
    void recordSuccess(std::string_view email);

private:
    struct Failures {
        int count = 0;
        std::int64_t lastAt = 0;
    };

    static std::string key(std::string_view email);
    static std::int64_t waitMs(int failures);
    void forgetStale(std::int64_t nowMs);

    std::mutex mutex_;
    std::unordered_map<std::string, Failures> failures_;
};

} // namespace veltan::portal
