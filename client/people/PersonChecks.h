#pragma once

#include <QString>

namespace veltan::people {

// Checks of the employee form's fields, each on the whole text. The e-mail and password checks
// are the sign-in screen's (FieldChecks.h).

// 1 to 100 Cyrillic letters А–Я, а–я, Ё, ё; nothing else (no spaces, hyphens or Latin).
bool validateName(const QString& name);
// 1 to 200 characters, each a Latin or Cyrillic letter (А–Я, а–я, Ё, ё), a digit 0–9, white
// space, or one of . , ( ) & / - and the en dash.
bool validatePosition(const QString& position);

} // namespace veltan::people
