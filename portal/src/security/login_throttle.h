#pragma once

#include "security/attempt_ledger.h"

#include <cstdint>
#include <memory>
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

    // Counts kept in this process's memory.
    LoginThrottle();
    // Counts kept elsewhere (shared by every instance of the portal).
    LoginThrottle(std::unique_ptr<AttemptLedger> byEmail, std::unique_ptr<AttemptLedger> byAddress);

    // Seconds the caller still has to wait before the next attempt; 0 when it may go ahead.
    int secondsToWait(std::string_view email, std::int64_t nowMs);
    // Takes the attempt before any password is hashed: 0 when it may go ahead (it counts as
    // failed until recordSuccess), else the seconds to wait.
    int reserve(std::string_view email, std::string_view address, std::int64_t nowMs);
    void recordFailure(std::string_view email, std::int64_t nowMs);
    // Clears the e-mail's count and takes back the address's reservation, if one is named.
    void recordSuccess(std::string_view email, std::string_view address = {});

private:
    std::unique_ptr<AttemptLedger> byEmail_;
    std::unique_ptr<AttemptLedger> byAddress_;
};

} // namespace veltan::portal
