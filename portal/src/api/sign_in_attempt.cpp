/*
 * Asks the sign-in throttle for an attempt and returns normally when the wait is zero or less. A
 * positive wait goes into both Retry-After and the 429 message; the header must be set before the
 * throw.
 */
#include "api/sign_in_attempt.h"

#include "api/portal_context.h"
#include "http/http_error.h"
#include "text/clock.h"

#include <string>

namespace veltan::portal {

void reserveSignInAttempt(PortalContext& context, std::string_view email, std::string_view address,
                          Response& response) {
    const int wait = context.loginThrottle.reserve(email, address, currentTimeMs());
    if (wait > 0) {
        response.setHeader("Retry-After", std::to_string(wait));
        throw HttpError(429, "Слишком много неудачных попыток входа. Повторите через " +
                                 std::to_string(wait) + " с");
    }
}

} // namespace veltan::portal
