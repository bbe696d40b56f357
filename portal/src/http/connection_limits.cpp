/*
 * Keeps the counts behind one mutex: admit takes a place and release gives it back, so each
 * successful admit needs one release.
 */
#include "http/connection_limits.h"

namespace veltan::portal {

ConnectionLimits::ConnectionLimits(std::size_t total, std::size_t perAddress)
    : total_(total), perAddress_(perAddress) {}

bool ConnectionLimits::admit(const std::string& address, bool capped) {
    std::lock_guard lock(mutex_);
    std::size_t& mine = byAddress_[address];
    if (open_ >= total_ || (capped && mine >= perAddress_)) {
        // operator[] made a zero entry for an unknown address; removing it keeps refused peers
        // from growing the map.
        if (mine == 0) {
            byAddress_.erase(address);
        }
        return false;
    }
    ++mine;
    ++open_;
    return true;
}

void ConnectionLimits::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto found = byAddress_.find(address);
    if (found == byAddress_.end()) {
        return;
    }
    --open_;
    if (--found->second == 0) {
        byAddress_.erase(found);
    }
}

} // namespace veltan::portal
