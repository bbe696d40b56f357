#include "http/access_log.h"

namespace veltan::portal {

namespace {

// Control bytes are escaped so that a crafted path cannot forge extra log lines.
void appendPrintable(std::string& out, const std::string& text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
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

std::string accessLogLine(const httplib::Request& request, const httplib::Response& response,
                          const std::string& timestamp) {
    std::string line = timestamp + " " + request.remote_addr + " \"" + request.method + " ";
    appendPrintable(line, request.path);
    char separator = '?';
    for (const auto& [key, value] : request.params) {
        line += separator;
        separator = '&';
        appendPrintable(line, key);
        line += '=';
        if (key == "token") {
            line += "[скрыт]";
        } else {
            appendPrintable(line, value);
        }
    }
    line += "\" " + std::to_string(response.status) + " " + std::to_string(response.body.size());
    return line;
}

} // namespace veltan::portal
