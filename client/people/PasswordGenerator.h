#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace veltan::people {

// Passwords for new employees: 24 characters, each drawn on its own and uniformly from the 91
// characters of passwordAlphabet.
inline constexpr int generatedPasswordLength = 24;
// Lower- and upper-case Latin letters, digits and 29 symbols.
extern const QString passwordAlphabet;

// A source of uniformly random 32-bit words.
using RandomWords = std::function<quint32()>;

// The operating system's cryptographically secure source.
RandomWords systemRandomWords();
// A number in [0, bound) with every value equally likely: words that would favour the low
// values are drawn again instead of being folded in.
quint32 uniformBelow(quint32 bound, const RandomWords& random);
QString generatePassword(const RandomWords& random = systemRandomWords());

} // namespace veltan::people
