#pragma once

#include <string>
#include <string_view>

namespace veltan::portal {

// Full Unicode case folding, so that search matches Cyrillic in any letter case
// (SQLite's own lower() only knows ASCII).
std::string foldCase(std::string_view utf8);

// ASCII letters lowered, other bytes kept: for protocol words and e-mail keys, where Unicode
// folding is not wanted.
std::string asciiLowercase(std::string_view text);

} // namespace veltan::portal
