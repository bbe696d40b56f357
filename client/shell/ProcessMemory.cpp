/*
 * Reads memory figures by scanning a /proc text file for the line that starts with a given field
 * name.
 */
#include "ProcessMemory.h"

#include <QFile>

namespace veltan::shell {

namespace {

// The colon in `field` matters: "Pss:" must not match "Pss_Dirty:". A line "VmRSS:   5120 kB"
// gives 5120; a missing field gives -1.
qint64 kibField(const QString& file, const QByteArray& field) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : source.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

} // namespace

qint64 residentKib() {
    return kibField(QStringLiteral("/proc/self/status"), "VmRSS:");
}

qint64 proportionalKib() {
    return kibField(QStringLiteral("/proc/self/smaps_rollup"), "Pss:");
}

qint64 proportionalDirtyKib() {
    return kibField(QStringLiteral("/proc/self/smaps_rollup"), "Pss_Dirty:");
}

} // namespace veltan::shell
