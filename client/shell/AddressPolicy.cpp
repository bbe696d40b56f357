/*
 * Two string checks that neither open an address nor look at the disk.
 */
#include "AddressPolicy.h"

#include <QDir>

namespace veltan::shell {

bool mayOpenAddress(const QString& address) {
    static const QString allowedPrefixes[] = {QStringLiteral("mailto:"), QStringLiteral("tel:"),
                                              QStringLiteral("http://"),
                                              QStringLiteral("https://")};
    for (const QString& prefix : allowedPrefixes) {
        if (address.startsWith(prefix, Qt::CaseInsensitive)) {
            // A bare scheme is refused: "tel:" is no longer than its prefix, while "tel:1" passes.
            return address.size() > prefix.size();
        }
    }
    return false;
}

bool isAllowedPath(const QString& path) {
    // Relative paths are refused, since their meaning would depend on the current directory.
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

} // namespace veltan::shell
