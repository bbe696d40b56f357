#include "PartFileSweep.h"

#include "DownloadTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltan::files {

int sweepLeftoverParts(const QString& downloadsFolder, const QDateTime& now) {
    const QDateTime before = now.addDays(-1);
    int removed = 0;
    const QDir folder(downloadsFolder);
    const QFileInfoList parts = folder.entryInfoList(
        {DownloadTarget::partPrefix + QLatin1Char('*') + DownloadTarget::partSuffix},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& part : parts) {
        // Only our own plain files: a link of that name is left alone, never followed.
        if (part.isSymLink() || part.lastModified() >= before) {
            continue;
        }
        removed += QFile::remove(part.absoluteFilePath()) ? 1 : 0;
    }
    return removed;
}

} // namespace veltan::files
