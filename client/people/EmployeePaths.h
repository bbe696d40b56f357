#pragma once

#include <QString>
#include <QUrl>

namespace veltan::people {

// /employees/{id}: the id is one path segment, whatever characters the portal put in it.
inline QString employeePath(const QString& employeeId) {
    return QStringLiteral("/employees/") + QString::fromLatin1(QUrl::toPercentEncoding(employeeId));
}

} // namespace veltan::people
