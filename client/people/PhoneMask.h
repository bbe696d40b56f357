#pragma once

#include <QString>

namespace veltan::people {

// The phone field's mask: +7 (XXX) XXX XX XX, grown while typing.

// What the field shows after a change that left `text` in it. A Backspace (one character
// deleted backwards) keeps the text as it is; every other change (typing, pasting, deleting a
// word, cutting) is formatted from its digits.
QString maskPhoneEdit(const QString& text, bool backspace);
// The digits of `text` written in the mask: an 8 in front becomes 7, the first digit is always
// shown as +7, digits after the 11th are dropped.
QString formatPhone(const QString& text);

} // namespace veltan::people
