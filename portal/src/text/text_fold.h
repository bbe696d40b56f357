#pragma once

#include <string>
#include <string_view>

namespace veltan::portal {

// Full Unicode case folding, so that search matches Cyrillic in any letter case
// (SQLite's own lower() only knows ASCII).
std::string foldCase(std::string_view utf8);

} // namespace veltan::portal
