/*
 * Splits a moment into whole seconds, broken down in UTC, and the milliseconds left over: 1500
 * becomes 1970-01-01T00:00:01.500Z.
 */
#include "text/iso_time.h"

#include <cstdio>
#include <ctime>

namespace veltan::portal {

std::string formatIsoTime(std::int64_t epochMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(epochMilliseconds / 1000);
    const int millis = static_cast<int>(epochMilliseconds % 1000);
    std::tm parts{};
    // gmtime_r fills the caller's struct, where gmtime would use one shared by all threads.
    gmtime_r(&seconds, &parts);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, millis);
    return buffer;
}

} // namespace veltan::portal
