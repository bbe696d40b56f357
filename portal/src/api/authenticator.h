#pragma once

#include "api/kept_callers.h"
#include "storage/storage.h"

#include "http/http_message.h"
#include <optional>
#include <string>
#include <string_view>

namespace veltan::portal {

// The signed-in caller of a request, as proven by a valid access token.
struct Caller {
    Id sessionId;
    AccountRecord account;
    // The data version read for this request, after it arrived: what the answers it is given
    // must be at least as new as.
    DataVersion seen{};

    const Id& id() const { return account.id; }
    const std::string& role() const { return account.role; }
};

class Authenticator {
public:
    Authenticator(SessionStore& sessions, ChangeTracker& changes)
        : sessions_(sessions), changes_(changes) {}

    // 401 unless the request carries a live access token as "Authorization: Bearer ...".
    Caller requireCaller(const Request& request) const;
    // 401 unless `token` is a live access token (images carry it in the address).
    Caller requireAccessToken(std::string_view token) const;

    static std::optional<std::string> bearerToken(const Request& request);

private:
    SessionStore& sessions_;
    ChangeTracker& changes_;
    mutable KeptCallers kept_;
};

} // namespace veltan::portal
