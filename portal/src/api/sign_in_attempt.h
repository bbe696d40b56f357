#pragma once

#include "http/http_message.h"
#include <string_view>

namespace veltan::portal {

struct PortalContext;

// Takes a password attempt from the sign-in throttle before any hashing, or answers 429 with
// Retry-After. Sign-in and the change of one's own password both go through here.
void reserveSignInAttempt(PortalContext& context, std::string_view email, std::string_view address,
                          Response& response);

} // namespace veltan::portal
