#include "UploadParts.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

using namespace veltan::session;

namespace veltan::files {

namespace {

// What a part costs around its content: boundary line and headers. Generous, so a request that
// passes here is never refused for a few bytes of framing.
constexpr qint64 partFraming = 1024;

} // namespace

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

QString limitMegabytes(qint64 limitBytes) {
    return QString::number(std::max<qint64>(1, limitBytes / (1024 * 1024)));
}

std::optional<QString> uploadRefusal(const QList<MultipartPart>& parts, qint64 limitBytes) {
    if (limitBytes <= 0) {
        return std::nullopt;
    }
    qint64 total = 0;
    for (const MultipartPart& part : parts) {
        const qint64 size = (part.sourcePath.isEmpty() ? qint64(part.data.size())
                                                       : QFileInfo(part.sourcePath).size()) +
                            partFraming + part.fileName.toUtf8().size();
        if (size > limitBytes) {
            return QStringLiteral("Файл больше допустимых %1 МБ").arg(limitMegabytes(limitBytes));
        }
        total += size;
    }
    if (total > limitBytes) {
        return QStringLiteral("Файлы вместе больше допустимых %1 МБ")
            .arg(limitMegabytes(limitBytes));
    }
    return std::nullopt;
}

} // namespace veltan::files
