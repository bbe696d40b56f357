/*
 * Narrows a file list by search text and extension, and collects the extensions to choose from.
 * Matches are returned as positions in the given list, so they hold only while that list is
 * unchanged.
 */
#include "FileFilter.h"

#include <QSet>

namespace veltan::files {

QList<qsizetype> filterFiles(const QList<FileRecord>& files, const QString& searchText,
                             const QString& extension) {
    const QString text = searchText.toLower().trimmed();
    const bool anyExtension = extension == allExtensions;
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const FileRecord& file = files[i];
        if (!anyExtension && file.extension != extension) {
            continue;
        }
        // Either field may match: " Ann " becomes "ann" and finds an uploader called "Joanna".
        if (!text.isEmpty() && !file.title.toLower().contains(text) &&
            !file.uploaderName.toLower().contains(text)) {
            continue;
        }
        shown.append(i);
    }
    return shown;
}

// Order of first appearance is kept: pdf, doc, pdf gives pdf, doc.
QStringList distinctExtensions(const QList<FileRecord>& files) {
    QStringList extensions;
    QSet<QString> seen;
    for (const FileRecord& file : files) {
        if (!seen.contains(file.extension)) {
            seen.insert(file.extension);
            extensions.append(file.extension);
        }
    }
    return extensions;
}

} // namespace veltan::files
