#include "UploadParts.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

std::optional<QList<MultipartPart>> uploadParts(const QList<QUrl>& files) {
    const QMimeDatabase types;
    QList<MultipartPart> parts;
    for (const QUrl& url : files) {
        QFile file(url.toLocalFile());
        if (!url.isLocalFile() || !file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        MultipartPart part;
        part.name = "files";
        // Read while sending: a file of gigabytes is not held in memory.
        part.sourcePath = QFileInfo(file).absoluteFilePath();
        part.fileName = QFileInfo(file).fileName();
        part.contentType = types.mimeTypeForFile(QFileInfo(file)).name().toUtf8();
        parts.append(std::move(part));
    }
    return parts;
}
