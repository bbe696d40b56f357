#pragma once

#include "ApiTypes.h"

#include <QList>
#include <QUrl>
#include <optional>

// The multipart parts of an upload: one part named "files" per chosen local file, with the
// file's own name and its type as the system knows it, read from the file while it is sent.
// nullopt when a file cannot be opened.
std::optional<QList<MultipartPart>> uploadParts(const QList<QUrl>& files);
