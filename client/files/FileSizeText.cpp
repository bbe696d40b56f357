#include "FileSizeText.h"

#include <array>

namespace veltan::files {

QString fileSizeText(qint64 bytes) {
    static constexpr std::array<const char*, 5> units = {"B", "KB", "MB", "GB", "TB"};
    if (bytes <= 0) {
        return QStringLiteral("0 B");
    }
    std::size_t unit = 0;
    qint64 power = 1;
    while (unit + 1 < units.size() && bytes / power >= 1024) {
        power *= 1024;
        ++unit;
    }
    // Tenths in whole numbers, so no floating point rounding can move a half.
    const qint64 whole = bytes / power;
    const qint64 tenthsOfRest = ((bytes % power) * 10 + power / 2) / power;
    // The rest may round up to ten tenths and carry: 1048575 bytes give whole 1023 and
    // tenthsOfRest 10, hence 10240 tenths, "1024.0 KB".
    const qint64 tenths = whole * 10 + tenthsOfRest;
    return QStringLiteral("%1.%2 %3")
        .arg(tenths / 10)
        .arg(tenths % 10)
        .arg(QLatin1String(units[unit]));
}

} // namespace veltan::files
