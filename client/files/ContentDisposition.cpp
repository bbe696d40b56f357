/*
 * Finds a file name by searching the raw header bytes for two markers, without splitting the
 * header into parameters first. The extended form is looked for first, and once found it decides
 * the result: a name that fails to decode comes back as nullopt and the plain form is not tried.
 * Both paths end in the same strict UTF-8 check, but only the plain one has Latin-1 to fall back
 * on.
 */
#include "ContentDisposition.h"

#include <QStringDecoder>

namespace veltan::files {

namespace {

const QString fallbackName = QStringLiteral("download");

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
    return -1;
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is converted to QString, so hasError() has to be
    // asked after this line. Being stateless, it counts a character cut off at the end as an
    // error.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// As a URI component is decoded: every "%" must start two hex digits, and the bytes must be UTF-8.
std::optional<QString> percentDecoded(QByteArrayView encoded) {
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.append(encoded[i]);
            continue;
        }
        // Both digits must lie inside the text: a trailing "%4" is refused. A bad first digit also
        // leaves low at -1, so one test covers every case.
        const int high = i + 2 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(encoded[i + 2]) : -1;
        if (low < 0) {
            return std::nullopt;
        }
        // "%D0" gives 13 * 16 + 0 = 208, a single byte. A character may span several escapes, so
        // UTF-8 is checked only on the whole.
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    return strictUtf8(bytes);
}

// Header bytes as text: UTF-8 when they are, else one character per byte as HTTP has it.
QString headerText(QByteArrayView bytes) {
    const QByteArray copy = bytes.toByteArray();
    return strictUtf8(copy).value_or(QString::fromLatin1(copy));
}

} // namespace

std::optional<QString> dispositionFileName(const std::optional<QByteArray>& header) {
    if (!header) {
        return fallbackName;
    }
    const QByteArrayView value(*header);
    static constexpr QByteArrayView extended("filename*=UTF-8''");
    if (const qsizetype at = value.indexOf(extended); at >= 0) {
        QByteArrayView rest = value.sliced(at + extended.size());
        if (const qsizetype end = rest.indexOf(';'); end >= 0) {
            rest = rest.first(end);
        }
        return percentDecoded(rest);
    }
    static constexpr QByteArrayView plain("filename=");
    if (const qsizetype at = value.indexOf(plain); at >= 0) {
        QByteArrayView rest = value.sliced(at + plain.size());
        if (rest.startsWith('"')) {
            rest = rest.sliced(1);
        }
        if (const qsizetype end = rest.indexOf('"'); end >= 0) {
            rest = rest.first(end);
        }
        return headerText(rest);
    }
    return fallbackName;
}

} // namespace veltan::files
