#include "api/input_rules.h"
#include "api/portal_context.h"
#include "api/record_json.h"
#include "api/routes.h"
#include "api/sign_in_attempt.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "http/request_body.h"
#include "text/clock.h"

namespace veltan::portal {

namespace {

Person personOf(PortalContext& context, const AccountRecord& account) {
    auto person = context.storage.accounts.findPerson(account.id);
    return person ? *person : Person{account, std::nullopt};
}

// A refresh token stays valid until it expires or its session is closed: the client keeps
// the one from sign-in for its next start, so it must survive later renewals.
void renewSession(PortalContext& context, const std::string& refreshToken, Response& response) {
    const Millis now = currentTimeMs();
    const auto owner = context.storage.sessions.findByRefreshToken(tokenDigest(refreshToken), now);
    if (!owner) {
        throw unauthorized("Сессия истекла, войдите снова");
    }
    context.storage.sessions.purgeExpired(now);
    const IssuedTokens issued = context.tokens.issue(now);
    context.storage.sessions.addTokens(owner->sessionId, issued.digests);
    sendJson(response, signInJson(issued.tokens, personOf(context, owner->account)));
}

void login(PortalContext& context, const Request& request, Response& response) {
    const JsonBody body(request);
    const std::string email = signInEmail(body.optionalString("email", "Почта"));
    const std::string password = body.requiredString("password", "Пароль");
    const Millis now = currentTimeMs();

    reserveSignInAttempt(context, email, request.remoteAddress, response);
    const auto credentials = context.storage.accounts.findCredentials(email);
    // An unknown e-mail costs the same hashing time as a wrong password, so answers do not
    // reveal which e-mails exist.
    static const std::string unknownAccountHash = context.hasher.hash("no such account");
    const bool valid = context.hasher.verify(
        credentials ? credentials->passwordHash : unknownAccountHash, password);
    if (!credentials || !valid) {
        throw unauthorized("Неверная почта или пароль");
    }
    context.loginThrottle.recordSuccess(email, request.remoteAddress);
    context.storage.sessions.purgeExpired(now);
    const IssuedTokens issued = context.tokens.issue(now);
    context.storage.sessions.openSession(credentials->account.id, issued.digests, now);
    sendJson(response, signInJson(issued.tokens, personOf(context, credentials->account)));
}

} // namespace

void registerAuthRoutes(Router& server, PortalContext& context) {
    server.Post("/api/auth/login", [&context](const Request& request, Response& response) {
        login(context, request, response);
    });
    server.Post("/api/auth/refresh", [&context](const Request& request, Response& response) {
        const JsonBody body(request);
        renewSession(context, body.requiredString("refresh_token", "refresh_token"), response);
    });
    // The client signs in again at start with the refresh token it kept, sent as the bearer.
    server.Post("/api/auth/me", [&context](const Request& request, Response& response) {
        const auto token = Authenticator::bearerToken(request);
        if (!token) {
            throw unauthorized("Требуется авторизация");
        }
        renewSession(context, *token, response);
    });
}

} // namespace veltan::portal
