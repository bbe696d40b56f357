/*
 * Renders an employee as vCard text: the full name is split into parts, each value is escaped, and
 * the lines are joined in a fixed order. An empty value keeps its line, so the number of lines
 * stays the same.
 */
#include "BusinessCard.h"

#include "Employee.h"
#include "NameParts.h"

#include <QStringList>

using namespace veltan::org;

namespace veltan::people {

QString escapeCardValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    // A single pass, so the backslashes it adds are not escaped again, as they could be by
    // replacements run one after another. The value "a,b;c" becomes "a\,b\;c".
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar character = value.at(i);
        switch (character.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u',':
            escaped += QStringLiteral("\\,");
            break;
        case u';':
            escaped += QStringLiteral("\\;");
            break;
        case u'\r':
            // CR LF counts as one line break: its LF is skipped, so the pair gives one escape
            // instead of two. A CR at the very end fails the bounds test and is still escaped.
            if (i + 1 < value.size() && value.at(i + 1) == u'\n') {
                ++i;
            }
            escaped += QStringLiteral("\\n");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

QString businessCardText(const Employee& employee) {
    const NameParts name = splitFullName(employee.fullName);
    const QString department = employee.department ? employee.department->name : QString();
    // The semicolons joined on between values stay bare because they separate components. The two
    // before the address leave the first two components empty and put it in the third, the street.
    const QStringList lines = {
        QStringLiteral("BEGIN:VCARD"),
        QStringLiteral("VERSION:3.0"),
        QStringLiteral("N:") + escapeCardValue(name.surname) + u';' +
            escapeCardValue(name.firstName) + u';' + escapeCardValue(name.patronymic),
        QStringLiteral("FN:") + escapeCardValue(employee.fullName),
        QStringLiteral("ORG:") + escapeCardValue(department),
        QStringLiteral("TITLE:") + escapeCardValue(employee.position),
        QStringLiteral("TEL;TYPE=CELL:") + escapeCardValue(employee.phone),
        QStringLiteral("EMAIL:") + escapeCardValue(employee.email),
        QStringLiteral("ADR;TYPE=WORK:;;") + escapeCardValue(employee.address),
        QStringLiteral("END:VCARD"),
    };
    return lines.join(u'\n');
}

} // namespace veltan::people
