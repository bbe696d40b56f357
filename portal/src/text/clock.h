/*
 * Reads the wall clock as milliseconds since the Unix epoch, the unit that formatIsoTime takes.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace veltan::portal {

inline std::int64_t currentTimeMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace veltan::portal
