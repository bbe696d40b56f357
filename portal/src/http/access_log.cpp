/*
 * Builds one access log line: timestamp, quoted method and path, status, body size and, when
 * known, the time taken.
 */
#include "http/access_log.h"

namespace veltan::portal {

namespace {

// Control bytes are escaped so that a crafted path cannot forge extra log lines.
void appendPrintable(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        // A quote would end the quoted field early, so it goes out as \x22.
        if (c < 0x20 || c == 0x7F || c == '"') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += raw;
        }
    }
}

} // namespace

std::string accessLogLine(const AccessLogEntry& entry, const std::string& timestamp) {
    std::string line = timestamp + " \"";
    appendPrintable(line, entry.method);
    line += ' ';
    // Cuts at the first "?"; without one, find gives npos and substr keeps the whole path.
    appendPrintable(line, entry.path.substr(0, entry.path.find('?')));
    line += "\" " + std::to_string(entry.status) + " " + std::to_string(entry.bodyBytes);
    if (entry.durationMs >= 0) {
        line += " " + std::to_string(entry.durationMs) + "ms";
    }
    return line;
}

} // namespace veltan::portal
