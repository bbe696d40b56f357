#pragma once

#include <cstdint>
#include <string>

namespace veltan::portal {

// Moments are kept as milliseconds since the Unix epoch and shown as ISO 8601 in UTC,
// e.g. 2024-05-01T10:00:00.000Z.
std::string formatIsoTime(std::int64_t epochMilliseconds);

} // namespace veltan::portal
