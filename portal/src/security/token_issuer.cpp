/*
 * Makes random access and refresh tokens together with the digests and expiry times to store for
 * them. Issuing draws two independent tokens and passes the text of each through the digest
 * function. Because the digest covers that text and uses no key, the same token gives the same
 * digest again, which allows a lookup by digest.
 */
#include "security/token_issuer.h"

#include <array>
#include <sodium.h>

namespace veltan::portal {

namespace {

std::string randomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
    // The encoded length counts the terminator: 32 bytes need 44 characters, of which the 43
    // before it are kept.
    text.resize(text.find('\0'));
    return text;
}

} // namespace

// The tokens carry 256 random bits, so a fast digest is enough: there is nothing to brute-force.
std::string tokenDigest(std::string_view token) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

TokenIssuer::TokenIssuer(std::int64_t accessLifetimeMs, std::int64_t refreshLifetimeMs)
    : accessLifetimeMs_(accessLifetimeMs), refreshLifetimeMs_(refreshLifetimeMs) {}

IssuedTokens TokenIssuer::issue(std::int64_t nowMs) const {
    IssuedTokens issued;
    issued.tokens.accessToken = randomToken();
    issued.tokens.refreshToken = randomToken();
    issued.digests.accessDigest = tokenDigest(issued.tokens.accessToken);
    // Milliseconds throughout: issued at 1000 with a lifetime of 900000, the token expires at
    // 901000.
    issued.digests.accessExpiresAt = nowMs + accessLifetimeMs_;
    issued.digests.refreshDigest = tokenDigest(issued.tokens.refreshToken);
    issued.digests.refreshExpiresAt = nowMs + refreshLifetimeMs_;
    return issued;
}

} // namespace veltan::portal
