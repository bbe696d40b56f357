/*
 * Gives each positive row id one accepted spelling, so callers can turn malformed text away before
 * querying.
 */
#include "storage/sql/sql_database.h"

#include <charconv>

namespace veltan::portal::sql {

std::optional<std::int64_t> parseId(std::string_view id) {
    std::int64_t value = 0;
    // Eighteen digits always fit in 64 bits; "042" is refused instead of aliasing "42".
    if (id.empty() || id.size() > 18 || id[0] == '0') {
        return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc{} || ptr != id.data() + id.size() || value <= 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace veltan::portal::sql
