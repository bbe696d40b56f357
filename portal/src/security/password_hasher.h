#pragma once

#include <memory>
#include <semaphore>
#include <string>
#include <string_view>

namespace veltan::portal {

enum class HashCost {
    Interactive, // libsodium's interactive Argon2id limits: the production setting
    Fast,        // the smallest limits, only for tests that create many accounts
};

// Argon2id through libsodium. The stored string carries its own parameters, so hashes made
// with either cost verify under both. Each hash takes tens of MiB, so only `concurrentHashes`
// run at once and the others wait: memory stays bounded however many sign-ins arrive.
class PasswordHasher {
public:
    static constexpr int kMaxConcurrentHashes = 4;

    explicit PasswordHasher(HashCost cost, int concurrentHashes = kMaxConcurrentHashes);

    std::string hash(std::string_view password) const;
    bool verify(const std::string& storedHash, std::string_view password) const;

private:
    class Slot;

    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::unique_ptr<std::counting_semaphore<kMaxConcurrentHashes>> slots_;
};

} // namespace veltan::portal
