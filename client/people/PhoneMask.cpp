/*
 * Rebuilds the phone text from its digits on every edit except a Backspace, where formatting would
 * put a just deleted bracket or space straight back.
 */
#include "PhoneMask.h"

namespace veltan::people {

QString maskPhoneEdit(const QString& text, bool backspace) {
    return backspace ? text : formatPhone(text);
}

// "89161234567" becomes "79161234567" and then "+7 (916) 123 45 67". The separator after a full
// group appears at once: "7916" gives "+7 (916) ".
QString formatPhone(const QString& text) {
    QString digits;
    for (const QChar character : text) {
        if (character >= u'0' && character <= u'9') {
            digits.append(character);
        }
    }
    if (digits.startsWith(u'8')) {
        digits[0] = u'7';
    }
    digits.truncate(11);
    const qsizetype count = digits.size();
    QString result = QStringLiteral("+7");
    if (count > 1) {
        result += QStringLiteral(" (") + digits.mid(1, 3);
    }
    if (count >= 4) {
        result += QStringLiteral(") ") + digits.mid(4, 3);
    }
    if (count >= 7) {
        result += u' ' + digits.mid(7, 2);
    }
    if (count >= 9) {
        result += u' ' + digits.mid(9, 2);
    }
    return result;
}

} // namespace veltan::people
