/*
 * Applies two attempt ledgers to password checks, one keyed by lower-cased e-mail and one by
 * address. A caller takes an attempt with reserve(), which counts it as failed in both ledgers,
 * and recordSuccess() undoes that when the password proves right. Folding the case makes "Ann@x"
 * and "ann@x" share one count.
 */
#include "security/login_throttle.h"

#include "security/attempt_counter.h"
#include "text/text_fold.h"

#include <algorithm>
#include <string>

namespace veltan::portal {

LoginThrottle::LoginThrottle()
    : LoginThrottle(std::make_unique<AttemptCounter>(kFreeAttempts, kTrackedKeys),
                    std::make_unique<AttemptCounter>(kFreeAttemptsPerAddress, kTrackedKeys)) {}

LoginThrottle::LoginThrottle(std::unique_ptr<AttemptLedger> byEmail,
                             std::unique_ptr<AttemptLedger> byAddress)
    : byEmail_(std::move(byEmail)), byAddress_(std::move(byAddress)) {}

int LoginThrottle::secondsToWait(std::string_view email, std::int64_t nowMs) {
    return byEmail_->secondsToWait(asciiLowercase(email), nowMs);
}

int LoginThrottle::reserve(std::string_view email, std::string_view address, std::int64_t nowMs) {
    const std::string key = asciiLowercase(email);
    // Both waits are looked at before either count grows, so a refused attempt costs nothing.
    const int wait =
        std::max(byEmail_->secondsToWait(key, nowMs), byAddress_->secondsToWait(address, nowMs));
    if (wait > 0) {
        return wait;
    }
    // A parallel attempt may have used up the e-mail's allowance since the check above, so reserve
    // looks again; the address is counted only once this passes.
    if (const int emailWait = byEmail_->reserve(key, nowMs); emailWait > 0) {
        return emailWait;
    }
    byAddress_->recordFailure(address, nowMs);
    return 0;
}

void LoginThrottle::recordFailure(std::string_view email, std::int64_t nowMs) {
    byEmail_->recordFailure(asciiLowercase(email), nowMs);
}

void LoginThrottle::recordSuccess(std::string_view email, std::string_view address) {
    byEmail_->clear(asciiLowercase(email));
    if (!address.empty()) {
        byAddress_->forgive(address);
    }
}

} // namespace veltan::portal
