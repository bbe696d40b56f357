/*
 * Offers two ways to compare text regardless of case: foldCase goes through ICU's UTF-16 string
 * and back, asciiLowercase changes single bytes in a copy.
 */
#include "text/text_fold.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace veltan::portal {

std::string foldCase(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Folding can change the length, as ß becomes ss, so offsets into the result do not fit the
    // original text.
    text.foldCase(U_FOLD_CASE_DEFAULT);
    std::string folded;
    text.toUTF8String(folded);
    return folded;
}

std::string asciiLowercase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

} // namespace veltan::portal
