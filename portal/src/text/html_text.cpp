/*
 * Turns HTML into plain text in a single pass from left to right, appending to one output string.
 * Tags, line breaks and tabs go through appendSpace, character references through decodeReference
 * and appendUtf8, and other bytes are copied unchanged, so multi-byte UTF-8 characters pass
 * through whole.
 */
#include "text/html_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace veltan::portal {

namespace {

// The range picks the length: the high bits go into the lead byte and six bits into each byte
// after it, so U+2014 becomes E2 80 94. Nothing is refused here; the caller must keep out
// surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the character reference starting at `text[pos] == '&'`; returns the bytes consumed,
// or 0 when it is no reference we know (the ampersand then stays as written).
// Only the few bytes a reference can span are looked at, so a long run of ampersands costs
// linear time, not a scan to the end of the text for each of them.
std::size_t decodeReference(std::string_view text, std::size_t pos, std::string& out) {
    // The longest decimal reference, &#1114111;, takes ten bytes with its ampersand and semicolon.
    constexpr std::size_t kLongestReference = 10;
    std::size_t end = text.substr(pos, kLongestReference + 1).find(';');
    if (end == std::string_view::npos) {
        return 0;
    }
    // The search ran on a piece that starts at the ampersand, so its result is moved back to a
    // position in the whole text.
    end += pos;
    const std::string_view name = text.substr(pos + 1, end - pos - 1);
    static constexpr std::array<std::pair<std::string_view, char32_t>, 7> named{{
        {"amp", U'&'},
        {"lt", U'<'},
        {"gt", U'>'},
        {"quot", U'"'},
        {"apos", U'\''},
        {"nbsp", U' '},
        {"mdash", U'—'},
    }};
    for (const auto& [entity, cp] : named) {
        if (name == entity) {
            appendUtf8(out, cp);
            return end - pos + 1;
        }
    }
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [ptr, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // Every digit must have been read, so &#12x; is refused, as are an empty number and one
        // that overflows. Zero, surrogates and values above 0x10FFFF are left as written too.
        if (ec == std::errc{} && ptr == digits.data() + digits.size() && value > 0 &&
            value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
            appendUtf8(out, value);
            return end - pos + 1;
        }
    }
    return 0;
}

// Adds nothing at the start or after another space, so the markup between two paragraphs,
// "</p>\n<p>", leaves one space.
void appendSpace(std::string& out) {
    if (!out.empty() && out.back() != ' ') {
        out += ' ';
    }
}

} // namespace

std::string htmlToPlainText(std::string_view html) {
    std::string out;
    // The result is never longer than the input, as a tag or reference takes at least as many
    // bytes as what replaces it.
    out.reserve(html.size());
    std::size_t pos = 0;
    while (pos < html.size()) {
        const char c = html[pos];
        if (c == '<') {
            const std::size_t close = html.find('>', pos);
            // A tag that is never closed ends the text. Without this stop, close + 1 would wrap
            // round to 0 and the loop would start over for ever.
            if (close == std::string_view::npos) {
                break;
            }
            appendSpace(out);
            pos = close + 1;
        } else if (c == '&') {
            const std::size_t used = decodeReference(html, pos, out);
            if (used == 0) {
                out += c;
                ++pos;
            } else {
                pos += used;
            }
        } else if (c == '\n' || c == '\r' || c == '\t') {
            appendSpace(out);
            ++pos;
        } else {
            out += c;
            ++pos;
        }
    }
    // A closing tag leaves a space behind: "<p>Hi</p>" arrives here as "Hi ".
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

} // namespace veltan::portal
