/*
 * Cuts a stored full name into its words and takes the leading characters for initials.
 */
#include "NameParts.h"

#include <QStringList>

namespace veltan::people {

NameParts splitFullName(const QString& fullName) {
    const QStringList words = fullName.split(QLatin1Char(' '));
    NameParts parts;
    // value() yields an empty string past the end, so short names need no check. Two spaces in a
    // row produce an empty word, which shifts the later parts.
    parts.surname = words.value(0);
    parts.firstName = words.value(1);
    parts.patronymic = words.value(2);
    return parts;
}

QString firstCharacter(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    const qsizetype length =
        text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
    return text.left(length);
}

QString initialsOf(const QString& fullName) {
    const NameParts parts = splitFullName(fullName);
    return firstCharacter(parts.surname) + firstCharacter(parts.firstName);
}

} // namespace veltan::people
