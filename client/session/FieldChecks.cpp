/*
 * Checks form input with anchored patterns or a plain length test, keeping no state besides the
 * patterns, which are compiled once on first use.
 */
#include "FieldChecks.h"

#include <QRegularExpression>

namespace veltan::session {

namespace {

// The match may start anywhere in the text, so each pattern must bring its own \A and \z. Unlike
// $, \z also refuses a trailing line break.
bool matchesWhole(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

} // namespace

bool validateUrl(const QString& address) {
    // Unicode properties so that "\S" also refuses non-ASCII white space.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(\A(?:https?://)?(?:[A-Za-z0-9.-]+|\[[A-Za-z0-9.-]+\]):?[0-9]{0,5}(?:/[^\s\p{Cc}]*)?\z)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return matchesWhole(pattern, address);
}

bool validateEmail(const QString& email) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A[A-Za-z0-9]+(?:[.-][A-Za-z0-9]+)*@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\z)"));
    return matchesWhole(pattern, email);
}

bool validatePassword(const QString& password) {
    // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two.
    return password.size() >= 8;
}

} // namespace veltan::session
