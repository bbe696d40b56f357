#pragma once

#include <QString>

namespace veltan::people {

// A full name as the portal stores it: surname, first name and patronymic joined by single
// spaces. Split on single spaces; a missing word is empty.
struct NameParts {
    QString surname;
    QString firstName;
    QString patronymic;

    bool operator==(const NameParts&) const = default;
};

NameParts splitFullName(const QString& fullName);
// First letter of the surname, then of the first name (Иванов Пётр → ИП). A letter is one
// character as the user sees it, so a surrogate pair stays whole.
QString initialsOf(const QString& fullName);
// The first character of a text ("" for an empty one), never half a surrogate pair.
QString firstCharacter(const QString& text);

} // namespace veltan::people
