#include "http/forwarded_client.h"

#include "text/header_space.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace veltan::portal {

namespace {

bool isTrusted(const std::string& address, const std::vector<std::string>& trusted) {
    return std::find(trusted.begin(), trusted.end(), address) != trusted.end();
}

// Every X-Forwarded-For header, in order, as one list of addresses.
std::vector<std::string> forwardedChain(const HeaderMap& headers) {
    std::vector<std::string> chain;
    const auto [first, last] = headers.equal_range("X-Forwarded-For");
    for (auto header = first; header != last; ++header) {
        std::string_view rest = header->second;
        while (true) {
            const std::size_t comma = rest.find(',');
            chain.emplace_back(withoutHeaderSpace(rest.substr(0, comma)));
            if (comma == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(comma + 1);
        }
    }
    return chain;
}

} // namespace

std::string canonicalAddress(const std::string& text) {
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(text, error);
    if (error) {
        return {};
    }
    // An IPv4 client seen through an IPv6 socket is the same client.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6())
            .to_string();
    }
    return address.to_string();
}

std::string forwardedClient(const std::string& peer, const HeaderMap& headers,
                            const std::vector<std::string>& trustedProxies) {
    if (!isTrusted(peer, trustedProxies)) {
        return peer;
    }
    // Read from the right: each trusted proxy appended the address it was called from; the
    // first one that is not a trusted proxy is the client. Anything left of it is the client's
    // own say and proves nothing.
    const std::vector<std::string> chain = forwardedChain(headers);
    for (auto hop = chain.rbegin(); hop != chain.rend(); ++hop) {
        const std::string address = canonicalAddress(*hop);
        if (address.empty()) {
            break;
        }
        if (!isTrusted(address, trustedProxies)) {
            return address;
        }
    }
    const auto realIp = headers.find("X-Real-IP");
    if (realIp != headers.end()) {
        const std::string address = canonicalAddress(std::string(withoutHeaderSpace(realIp->second)));
        if (!address.empty()) {
            return address;
        }
    }
    return peer;
}

} // namespace veltan::portal
