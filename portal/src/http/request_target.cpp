/*
 * Splits a request target at the first question mark into a path and query parameters, and decodes
 * each piece. Splitting comes before decoding, so an escaped separator such as %26 stays inside
 * its name or value. Repeated names are all kept, in order.
 */
#include "http/request_target.h"

namespace veltan::portal {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Not a hex digit; the caller then keeps the percent sign as plain text.
    return -1;
}

std::string percentDecoded(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text. %2F gives 2 * 16 + 15 = 47, a slash, while %zz or
        // a trailing %4 is copied unchanged.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

} // namespace

void readRequestTarget(std::string_view target, Request& request) {
    const std::size_t question = target.find('?');
    request.path = percentDecoded(target.substr(0, question), false);
    if (question == std::string_view::npos) {
        return;
    }
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // For a=1&&b the empty middle pair is dropped, and b is stored with an empty value.
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        request.params.emplace(percentDecoded(pair.substr(0, equals), true),
                               equals == std::string_view::npos
                                   ? std::string()
                                   : percentDecoded(pair.substr(equals + 1), true));
    }
}

} // namespace veltan::portal
