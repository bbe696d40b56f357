/*
 * Makes blob names and recognises them again: 32 lowercase hex digits from 16 random bytes, then
 * optionally a dot and one to five lowercase letters.
 */
#include "storage/blob_store.h"

#include <array>
#include <sodium.h>

namespace veltan::portal {

namespace {

// Names already stored depend on this length: after a change, the check would refuse them.
constexpr std::size_t kRandomHexLength = 32;

std::string randomHexName() {
    std::array<unsigned char, kRandomHexLength / 2> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string hex(kRandomHexLength + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

} // namespace

bool BlobStore::isWellFormedName(std::string_view name) {
    if (name.size() < kRandomHexLength) {
        return false;
    }
    for (std::size_t i = 0; i < kRandomHexLength; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    const std::string_view rest = name.substr(kRandomHexLength);
    if (rest.empty()) {
        return true;
    }
    // The size counts the dot, so .jpeg passes and a bare dot does not.
    if (rest.size() < 2 || rest.size() > 6 || rest[0] != '.') {
        return false;
    }
    for (const char c : rest.substr(1)) {
        if (!(c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return true;
}

// The extension comes without its dot and is not checked; one outside the form above gives a name
// the check refuses.
std::string BlobStore::newName(std::string_view extension) {
    return randomHexName() + (extension.empty() ? "" : "." + std::string(extension));
}

} // namespace veltan::portal
