/*
 * Builds passwords by drawing alphabet positions from a replaceable source of random words.
 */
#include "PasswordGenerator.h"

#include <QRandomGenerator>

namespace veltan::people {

const QString passwordAlphabet =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                   "!@#$%^&*()_+~`|}{[]:;?><,./-=");

RandomWords systemRandomWords() {
    return [] { return QRandomGenerator::system()->generate(); };
}

// The bound must not be zero, as it divides. For 91 the limit is 4294967222, so the top 74 words
// are redrawn; 64-bit arithmetic is needed because 2^32 does not fit in 32 bits.
quint32 uniformBelow(quint32 bound, const RandomWords& random) {
    // The largest multiple of `bound` that 32 bits hold; words at or above it are redrawn.
    const quint64 limit = (quint64(1) << 32) / bound * bound;
    quint64 word = random();
    while (word >= limit) {
        word = random();
    }
    return quint32(word % bound);
}

QString generatePassword(const RandomWords& random) {
    QString password;
    password.reserve(generatedPasswordLength);
    for (int i = 0; i < generatedPasswordLength; ++i) {
        password.append(
            passwordAlphabet.at(uniformBelow(quint32(passwordAlphabet.size()), random)));
    }
    return password;
}

} // namespace veltan::people
