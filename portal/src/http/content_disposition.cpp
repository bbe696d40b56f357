/*
 * Builds the Content-Disposition value for a download from one UTF-8 name, written twice:
 * asciiFallback makes the plain quoted form, percentEncoded the exact extended form, and
 * attachmentDisposition joins them.
 */
#include "http/content_disposition.h"

#include <cstdint>
#include <string_view>

namespace veltan::portal {

namespace {

// The characters the extended form carries unescaped. The bytes of a multi-byte UTF-8 character
// are 0x80 or above, so they fail each test and get escaped.
bool isAttrChar(unsigned char c) {
    constexpr std::string_view kExtra = "!#$&+-.^_`|~";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kExtra.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string asciiFallback(std::string_view name) {
    std::string fallback;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            // One "_" per character: skip the continuation bytes of this one.
            while (i + 1 < name.size() &&
                   (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
                ++i;
            }
            fallback += '_';
        } else if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            fallback += '_';
        } else {
            fallback += static_cast<char>(c);
        }
    }
    return fallback;
}

std::string percentEncoded(std::string_view name) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Works on bytes, not characters: "é" is C3 A9 in UTF-8 and becomes %C3%A9, while
    // asciiFallback turns it into one "_".
    for (const char raw : name) {
        const auto c = static_cast<unsigned char>(raw);
        if (isAttrChar(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace

std::string attachmentDisposition(std::string_view utf8Name) {
    return "attachment; filename=\"" + asciiFallback(utf8Name) + "\"; filename*=UTF-8''" +
           percentEncoded(utf8Name);
}

} // namespace veltan::portal
