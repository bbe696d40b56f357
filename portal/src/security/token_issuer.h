#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltan::portal {

struct TokenPair {
    std::string accessToken;
    std::string refreshToken;
};

// What storage keeps of a token pair: only digests, so a leaked database grants no session.
struct TokenDigests {
    std::string accessDigest;
    std::int64_t accessExpiresAt = 0;
    std::string refreshDigest;
    std::int64_t refreshExpiresAt = 0;
};

struct IssuedTokens {
    TokenPair tokens;
    TokenDigests digests;
};

std::string tokenDigest(std::string_view token);

class TokenIssuer {
public:
    TokenIssuer(std::int64_t accessLifetimeMs, std::int64_t refreshLifetimeMs);

    IssuedTokens issue(std::int64_t nowMs) const;

private:
    std::int64_t accessLifetimeMs_;
    std::int64_t refreshLifetimeMs_;
};

} // namespace veltan::portal
