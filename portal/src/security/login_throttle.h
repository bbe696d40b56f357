#pragma once

#include "security/attempt_counter.h"

#include <cstdint>
#include <string_view>

namespace veltan::portal {

// Slows down password guessing, by e-mail and by the caller's address: after a few failures
// each further attempt must wait, the wait doubling up to a minute. A success clears the
// e-mail's count (not the address's, so an attacker's own account does not reset it).
// Sign-in and the change of one's own password share it.
class LoginThrottle {
public:
    static constexpr int kFreeAttempts = 5;
    static constexpr int kFreeAttemptsPerAddress = 50;
    static constexpr std::size_t kTrackedKeys = 100'000;

    // Seconds the caller still has to wait before the next attempt; 0 when it may go ahead.
    int secondsToWait(std::string_view email, std::int64_t nowMs);
    // Takes the attempt before any password is hashed: 0 when it may go ahead (it counts as
    // failed until recordSuccess), else the seconds to wait.
    int reserve(std::string_view email, std::string_view address, std::int64_t nowMs);
    void recordFailure(std::string_view email, std::int64_t nowMs);
    // Clears the e-mail's count and takes back the address's reservation, if one is named.
    void recordSuccess(std::string_view email, std::string_view address = {});

    std::size_t trackedEmails() { return byEmail_.size(); }

private:
    AttemptCounter byEmail_{kFreeAttempts, kTrackedKeys};
    AttemptCounter byAddress_{kFreeAttemptsPerAddress, kTrackedKeys};
};

} // namespace veltan::portal
