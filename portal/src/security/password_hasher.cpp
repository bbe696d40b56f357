/*
 * Hashes and checks passwords with libsodium. Both calls first wait for a slot, so a caller may
 * block, and hold it until they return or throw. The cost limits set at construction shape new
 * hashes only; checking takes its cost from the stored string.
 */
#include "security/password_hasher.h"

#include <algorithm>
#include <sodium.h>
#include <stdexcept>

namespace veltan::portal {

class PasswordHasher::Slot {
public:
    explicit Slot(std::counting_semaphore<kMaxConcurrentHashes>& slots) : slots_(slots) {
        slots_.acquire();
    }
    ~Slot() { slots_.release(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

private:
    std::counting_semaphore<kMaxConcurrentHashes>& slots_;
};

// The clamp keeps the slot count within 1 to 4: 0 would leave callers waiting forever, and 10
// would exceed the semaphore's maximum.
PasswordHasher::PasswordHasher(HashCost cost, int concurrentHashes)
    : opsLimit_(cost == HashCost::Fast ? crypto_pwhash_OPSLIMIT_MIN
                                       : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      memLimit_(cost == HashCost::Fast ? crypto_pwhash_MEMLIMIT_MIN
                                       : crypto_pwhash_MEMLIMIT_INTERACTIVE),
      slots_(std::make_unique<std::counting_semaphore<kMaxConcurrentHashes>>(
          std::clamp(concurrentHashes, 1, kMaxConcurrentHashes))) {}

std::string PasswordHasher::hash(std::string_view password) const {
    const Slot slot(*slots_);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) const {
    const Slot slot(*slots_);
    // A malformed stored hash gives false, just like a wrong password.
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

} // namespace veltan::portal
