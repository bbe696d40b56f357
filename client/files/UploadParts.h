#pragma once

#include "ApiTypes.h"

#include <QList>
#include <QUrl>
#include <optional>

namespace veltan::files {

// The multipart parts of an upload: one part named "files" per chosen local file, with the
// file's own name and its type as the system knows it, read from the file while it is sent.
// nullopt when a file cannot be opened.
std::optional<QList<veltan::session::MultipartPart>> uploadParts(const QList<QUrl>& files);

// What the portal would refuse before anything is sent: with the portal's limit on a request
// body (`limitBytes`, 0: not known), «Файл больше допустимых N МБ» when one file alone is over
// it, «Файлы вместе больше допустимых N МБ» when only all of them together are. nullopt: send.
std::optional<QString> uploadRefusal(const QList<veltan::session::MultipartPart>& parts,
                                     qint64 limitBytes);

// The limit in whole megabytes (MiB), as the texts name it.
QString limitMegabytes(qint64 limitBytes);

} // namespace veltan::files
