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
        part.data = file.readAll();
        if (file.error() != QFile::NoError) {
            return std::nullopt;
        }
        part.fileName = QFileInfo(file).fileName();
        part.contentType = types.mimeTypeForFile(QFileInfo(file)).name().toUtf8();
        parts.append(std::move(part));
    }
    return parts;
}
