#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltan::portal {

// What one answered request leaves in the access log: nothing but method, path, status, body
// size and time. The query string, the body and every header stay out, so no parameter value
// (token, password, search text) can ever reach the log.
struct AccessLogEntry {
    std::string_view method;
    std::string_view path; // without the query string
    int status = 0;
    std::size_t bodyBytes = 0;
    long long durationMs = -1; // left out when unknown
};

std::string accessLogLine(const AccessLogEntry& entry, const std::string& timestamp);

} // namespace veltan::portal
