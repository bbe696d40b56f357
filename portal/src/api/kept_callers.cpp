#include "api/kept_callers.h"

namespace veltan::portal {

std::optional<SessionOwner> KeptCallers::find(const std::string& digest, const DataVersion& version,
                                              Millis now) const {
    std::lock_guard lock(mutex_);
    if (versionOfAreas(kMadeOf, version) != version_) {
        return std::nullopt;
    }
    const auto found = owners_.find(digest);
    if (found == owners_.end() || found->second.tokenExpiresAt <= now) {
        return std::nullopt;
    }
    return found->second;
}

void KeptCallers::keep(const std::string& digest, const DataVersion& version, SessionOwner owner) {
    const DataVersion own = versionOfAreas(kMadeOf, version);
    std::lock_guard lock(mutex_);
    // Requests that read the version at nearly the same moment may keep in either order; one
    // that read an older version only costs the next look-ups a read.
    if (own != version_ || owners_.size() >= capacity_) {
        owners_.clear();
        version_ = own;
    }
    owners_.insert_or_assign(digest, std::move(owner));
}

} // namespace veltan::portal
