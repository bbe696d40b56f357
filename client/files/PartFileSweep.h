#pragma once

#include <QDateTime>
#include <QString>

namespace veltan::files {

// Removes the hidden files of downloads that never ended (".crm-veltan-*.part": the program was
// killed or crashed midway) from the Downloads folder, once they are older than a day — a younger
// one may still be on its way in another window of the program. Returns how many were removed.
int sweepLeftoverParts(const QString& downloadsFolder, const QDateTime& now);

} // namespace veltan::files
