/*
 * Text cleaning for the content parser: drops characters that cannot be stored, folds white space
 * and disarms characters with a structural meaning.
 */
#include "ContentBuilder.h"

#include <algorithm>

namespace veltan::publications::parsing {

namespace {

// The last test catches the two final code points of each plane: 0x1FFFF & 0xFFFE is 0xFFFE.
bool isUnstorable(char32_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\f') || (c >= 0x7F && c <= 0x9F) ||
           (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

} // namespace

QString storable(QString value) {
    // Must come before the filter, which would drop U+000D as a control and lose the break.
    value.replace(u'\r', u'\n');
    const auto codePoints = value.toUcs4();
    if (std::none_of(codePoints.begin(), codePoints.end(), isUnstorable)) {
        return value;
    }
    QString kept;
    for (const char32_t c : codePoints) {
        if (!isUnstorable(c)) {
            kept += QString::fromUcs4(&c, 1);
        }
    }
    return kept;
}

QString collapsed(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    bool space = false;
    for (const QChar c : raw) {
        const bool white = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
        if (white) {
            space = true;
            continue;
        }
        if (space) {
            out += u' ';
            space = false;
        }
        out += c;
    }
    // Spaces at the ends survive as one, since the text may continue in a neighbouring run.
    if (space) {
        out += u' ';
    }
    return out;
}

void neutralise(QString& value) {
    value = storable(std::move(value));
    // Left in, a literal U+2028 would pass for the builder's own lineBreak.
    value.replace(QChar::LineSeparator, u' ');
    value.replace(QChar::ParagraphSeparator, u' ');
    value.remove(QChar::ObjectReplacementCharacter);
}

} // namespace veltan::publications::parsing
