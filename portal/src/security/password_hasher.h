#pragma once

#include <string>
#include <string_view>

namespace veltan::portal {

enum class HashCost {
    Interactive, // libsodium's interactive Argon2id limits: the production setting
    Fast,        // the smallest limits, only for tests that create many accounts
};

// Argon2id through libsodium. The stored string carries its own parameters, so hashes made
// with either cost verify under both.
class PasswordHasher {
public:
    explicit PasswordHasher(HashCost cost);

    std::string hash(std::string_view password) const;
    bool verify(const std::string& storedHash, std::string_view password) const;

private:
    unsigned long long opsLimit_;
    std::size_t memLimit_;
};

} // namespace veltan::portal
