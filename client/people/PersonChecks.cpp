#include "PersonChecks.h"

#include <QRegularExpression>

namespace veltan::people {

bool validateName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral(u"\\A[А-Яа-яЁё]{1,100}\\z"));
    return pattern.match(name).hasMatch();
}

bool validatePosition(const QString& position) {
    // Unicode properties so that white space other than ASCII counts too.
    static const QRegularExpression pattern(
        QStringLiteral(u"\\A[A-Za-zА-Яа-яЁё0-9\\s.,()&/\\-–]{1,200}\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(position).hasMatch();
}

} // namespace veltan::people
