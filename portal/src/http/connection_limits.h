#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace veltan::portal {

// Counts open connections in total and per peer address, so that no one address (and no
// crowd) can hold more than its share of the portal's sockets.
class ConnectionLimits {
public:
    ConnectionLimits(std::size_t total, std::size_t perAddress);

    // Takes a place for a new connection from `address`; false when either cap is reached.
    // `capped` false: only the total counts (a trusted proxy carries many clients).
    bool admit(const std::string& address, bool capped = true);
    void release(const std::string& address);

private:
    std::size_t total_;
    std::size_t perAddress_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::map<std::string, std::size_t> byAddress_;
};

} // namespace veltan::portal
