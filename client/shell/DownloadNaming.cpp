/*
 * Cleans a requested name in steps whose order matters: path cut off, characters replaced, ends
 * trimmed, device names prefixed, length capped last. Both public functions finish in split and
 * fit, so the byte limit holds for numbered names as well.
 */
#include "DownloadNaming.h"

#include <QRegularExpression>

namespace veltan::shell {
namespace {

constexpr qsizetype maxNameBytes = 255;
const QString fallbackName = QStringLiteral("download");

bool isRefusedCharacter(QChar c) {
    static const QString refused = QStringLiteral("<>:\"|?*/\\");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c);
}

bool isReservedDeviceName(const QString& name) {
    static const QRegularExpression reserved(
        QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])$"),
        QRegularExpression::CaseInsensitiveOption);
    // The part before the first dot decides, so "con.tar.gz" counts as reserved just like "con".
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return reserved.match(stem).hasMatch();
}

QString lastComponent(const QString& requested) {
    const qsizetype cut =
        std::max(requested.lastIndexOf(QLatin1Char('/')), requested.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? requested : requested.mid(cut + 1);
}

struct SplitName {
    QString stem;
    QString extension;
};

SplitName split(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts no extension, so ".profile" is all stem. An extension may have 31
    // characters with its dot (31 * 4 = 124, within 127); at 32 the name is treated as having
    // none, which leaves fit enough stem to shorten.
    if (dot <= 0 || (name.size() - dot) * 4 > maxNameBytes / 2) {
        return {name, QString()};
    }
    return {name.left(dot), name.mid(dot)};
}

bool isTrimmedAtEnd(QChar c) {
    return c == QLatin1Char('.') || c.isSpace();
}

// Shortens the stem, never the tail (number and extension), without splitting a surrogate pair.
// A stem cut short may end where a name must not (Windows drops a final dot or space).
QString fit(QString stem, const QString& tail) {
    bool cut = false;
    // Measured in UTF-8 bytes, since one character may take several.
    while (!stem.isEmpty() && (stem + tail).toUtf8().size() > maxNameBytes) {
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
        cut = true;
    }
    // Runs only after a cut, so a stem that already fitted is kept as it is.
    while (cut && !stem.isEmpty() && isTrimmedAtEnd(stem.back())) {
        stem.chop(1);
    }
    return stem.isEmpty() && tail.isEmpty() ? fallbackName : stem + tail;
}

} // namespace

QString safeDownloadName(const QString& requested) {
    QString name;
    for (QChar c : lastComponent(requested)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            continue;
        }
        name.append(isRefusedCharacter(c) ? QLatin1Char('_') : c);
    }
    // This also empties "." and "..", which then get the fallback name.
    while (!name.isEmpty() && isTrimmedAtEnd(name.back())) {
        name.chop(1);
    }
    while (!name.isEmpty() && name.front().isSpace()) {
        name.remove(0, 1);
    }
    if (name.isEmpty()) {
        return fallbackName;
    }
    // Checked after trimming, as that can expose a reserved name, and before fit, so the added
    // underscore counts towards the limit.
    if (isReservedDeviceName(name)) {
        name.prepend(QLatin1Char('_'));
    }
    const SplitName parts = split(name);
    return fit(parts.stem, parts.extension);
}

QString numberedName(const QString& safeName, int number) {
    if (number <= 0) {
        return safeName;
    }
    const SplitName parts = split(safeName);
    // The number belongs to the tail and survives shortening: "report.pdf" with 2 gives "report
    // (2).pdf".
    return fit(parts.stem, QStringLiteral(" (%1)").arg(number) + parts.extension);
}

} // namespace veltan::shell
