#pragma once

#include <QString>

namespace veltan::session {

// Checks of typed form input, each on the whole text.

// An optional "http://" or "https://", a host of Latin letters, digits, dots and hyphens (or
// localhost), optionally in square brackets, an optional ":", optionally 1–5 digits, optionally
// "/" and any non-space characters.
bool validateUrl(const QString& address);
// Latin letters or digits in groups joined by single dots or hyphens, "@", a domain of letters,
// digits, dots or hyphens, a dot and at least two Latin letters.
bool validateEmail(const QString& email);
// At least 8 characters.
bool validatePassword(const QString& password);

} // namespace veltan::session
