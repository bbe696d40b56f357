#pragma once

#include <string>
#include <string_view>

namespace veltan::portal {

// "attachment" with both an ASCII fallback name (non-ASCII letters, quotes and backslashes
// become "_") and the exact name in RFC 5987 form: filename*=UTF-8''percent-encoded.
std::string attachmentDisposition(std::string_view utf8Name);

} // namespace veltan::portal
