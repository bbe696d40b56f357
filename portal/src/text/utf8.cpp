/*
 * Answers questions about UTF-8 text, mostly through one strict decoder that forEachCodePoint
 * drives from start to end. A visitor can stop the walk early and leaves its finding in a captured
 * variable. Only isValidUtf8 reports malformed bytes; the other checks do not tell their caller
 * about them, so validity has to be asked first.
 */
#include "text/utf8.h"

#include <cstdint>

namespace veltan::portal {

namespace {

// Decodes one code point at `pos`; returns false for malformed, overlong or surrogate sequences.
bool decodeNext(std::string_view text, std::size_t& pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead (80 to BF) or a byte from F8 up cannot start a
        // sequence.
        return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (pos + length > text.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below the 0x80 that a
    // two-byte sequence must reach.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    out = value;
    pos += length;
    return true;
}

// False means malformed text only; a visitor that stops the walk still gives true, with the rest
// of the text undecoded.
template <typename Visitor> bool forEachCodePoint(std::string_view text, Visitor visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        if (!decodeNext(text, pos, cp)) {
            return false;
        }
        if (!visit(cp)) {
            return true;
        }
    }
    return true;
}

// Zero-width characters such as U+200B are not in the list, so a text made of them is not blank.
bool isSpace(char32_t cp) {
    return cp == U' ' || (cp >= U'\t' && cp <= U'\r') || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    return forEachCodePoint(text, [](char32_t) { return true; });
}

std::size_t codePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // Continuation bytes are skipped and the others counted, so "Мир", six bytes long, gives
        // 3. This equals the number of code points only for valid UTF-8.
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool hasControlCharacters(std::string_view utf8, bool allowLineBreaks) {
    bool found = false;
    // The result of the walk is dropped: at a malformed sequence the scan ends with what was found
    // before it.
    forEachCodePoint(utf8, [&](char32_t cp) {
        const bool lineBreak = cp == U'\n' || cp == U'\r' || cp == U'\t';
        if ((cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) && !(allowLineBreaks && lineBreak)) {
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

bool hasWhitespace(std::string_view utf8) {
    bool found = false;
    forEachCodePoint(utf8, [&](char32_t cp) {
        found = isSpace(cp);
        return !found;
    });
    return found;
}

// Stops at the first code point that is not a space. Empty text is blank, as the visitor never
// runs.
bool isBlank(std::string_view utf8) {
    bool blank = true;
    forEachCodePoint(utf8, [&](char32_t cp) {
        blank = isSpace(cp);
        return blank;
    });
    return blank;
}

} // namespace veltan::portal
