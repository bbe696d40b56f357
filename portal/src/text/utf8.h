#pragma once

#include <cstddef>
#include <string_view>

namespace veltan::portal {

// Multipart text parts arrive as raw bytes (JSON bodies are checked by the JSON parser), so every
// text that reaches storage goes through these checks first.
bool isValidUtf8(std::string_view text);

// Number of Unicode code points; length limits count characters, not bytes.
std::size_t codePointCount(std::string_view utf8);

// C0/C1 control characters and DEL. Line breaks and tabs count only when they are not allowed.
bool hasControlCharacters(std::string_view utf8, bool allowLineBreaks);

bool hasWhitespace(std::string_view utf8);

bool isBlank(std::string_view utf8);

} // namespace veltan::portal
