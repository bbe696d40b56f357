#pragma once

#include <string_view>

namespace veltan::portal {

// A header value or parameter without the spaces and tabs that HTTP allows around it.
inline std::string_view withoutHeaderSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace veltan::portal
