#pragma once

#include <httplib.h>
#include <string>

namespace veltan::portal {

// One line per answered request: time, peer, method, path with query, status, body size.
// The `token` query parameter is replaced by "[скрыт]" and no header is ever written, so the
// log holds no credential.
std::string accessLogLine(const httplib::Request& request, const httplib::Response& response,
                          const std::string& timestamp);

} // namespace veltan::portal
