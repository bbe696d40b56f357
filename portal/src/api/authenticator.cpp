/*
 * Turns the bearer token of a request into the signed-in Caller or throws a 401. requireCaller()
 * extracts the token, and requireAccessToken() looks up its digest first among the kept callers
 * and then in the session store, keeping what it finds for later requests.
 */
#include "api/authenticator.h"

#include "http/http_error.h"
#include "security/token_issuer.h"
#include "text/clock.h"

namespace veltan::portal {

namespace {

constexpr std::string_view kBearerPrefix = "Bearer ";

} // namespace

std::optional<std::string> Authenticator::bearerToken(const Request& request) {
    const std::string header = request.header("Authorization");
    // "Bearer abc" yields "abc"; the prefix is matched with its exact case, and a header with
    // nothing after it counts as no token.
    if (!header.starts_with(kBearerPrefix) || header.size() == kBearerPrefix.size()) {
        return std::nullopt;
    }
    return header.substr(kBearerPrefix.size());
}

Caller Authenticator::requireCaller(const Request& request) const {
    const auto token = bearerToken(request);
    if (!token) {
        throw unauthorized("Требуется авторизация");
    }
    return requireAccessToken(*token);
}

Caller Authenticator::requireAccessToken(std::string_view token) const {
    // The version first: a token found after it was read is at least that new.
    const DataVersion seen = changes_.version();
    const std::string digest = tokenDigest(token);
    const Millis now = currentTimeMs();
    auto owner = kept_.find(digest, seen, now);
    if (!owner) {
        owner = sessions_.findByAccessToken(digest, now);
        if (!owner) {
            throw unauthorized("Сессия истекла или недействительна, войдите снова");
        }
        // Has to come before the moves below, which empty the owner's fields. A failed lookup
        // throws earlier and is not kept.
        kept_.keep(digest, seen, *owner);
    }
    return Caller{std::move(owner->sessionId), std::move(owner->account), seen};
}

} // namespace veltan::portal
