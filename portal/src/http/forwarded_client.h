#pragma once

#include "http/http_message.h"

#include <string>
#include <vector>

namespace veltan::portal {

// An address in its one canonical spelling, or empty when `text` is no IP address.
std::string canonicalAddress(const std::string& text);

// The real client of a request that came from `peer`. Only a trusted proxy may name it: the
// nearest address of X-Forwarded-For that is not a trusted proxy itself, else X-Real-IP. From
// any other peer, or when the headers name no valid address, it is the peer.
std::string forwardedClient(const std::string& peer, const HeaderMap& headers,
                            const std::vector<std::string>& trustedProxies);

} // namespace veltan::portal
