#pragma once

#include "FileRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace veltan::files {

// The value of the extension selector that lets every file through.
inline const QString allExtensions = QStringLiteral("all");

// Which records the table shows: those whose title or uploader's full name holds the search text
// (lower-cased and trimmed; empty lets all through) and whose extension is the chosen one
// (allExtensions lets all through). Returns their positions in list order.
QList<qsizetype> filterFiles(const QList<FileRecord>& files, const QString& searchText,
                             const QString& extension);

// The distinct extensions of the list, in the order they first appear.
QStringList distinctExtensions(const QList<FileRecord>& files);

} // namespace veltan::files
