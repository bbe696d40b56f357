/*
 * Turns the portal's JSON list into records and words the uploader for display. Parsing never
 * fails: missing or mistyped fields fall back to empty text or 0, so later code needs no checks of
 * its own.
 */
#include "FileRecord.h"

#include "PortalJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

using namespace veltan::session;

namespace veltan::files {

namespace {

// Sizes beyond what a file can have are hostile input; they are held where sums cannot overflow.
constexpr double maxSize = 1LL << 50;

qint64 sizeOf(const QJsonValue& value) {
    const double size = value.toDouble(0);
    if (!std::isfinite(size) || size <= 0) {
        return 0;
    }
    return qint64(std::min(std::floor(size), maxSize));
}

FileRecord recordOf(const QJsonObject& object) {
    FileRecord file;
    file.id = portalText(object.value(u"id"));
    file.title = object.value(u"title").toString();
    file.extension = object.value(u"extension").toString().toUpper();
    file.size = sizeOf(object.value(u"size"));
    file.createdAt = object.value(u"createdAt").toString();
    const QJsonObject user = object.value(u"user").toObject();
    file.uploaderId = portalText(user.value(u"id"));
    file.uploaderName = user.value(u"profile").toObject().value(u"fullName").toString();
    return file;
}

} // namespace

QList<FileRecord> parseFileRecords(const QJsonValue& answer) {
    QList<FileRecord> files;
    const QJsonArray array = answer.toArray();
    files.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (element.isObject()) {
            files.append(recordOf(element.toObject()));
        }
    }
    return files;
}

QString uploaderText(const FileRecord& file, const QString& sessionUserId) {
    // Without the empty check, a record without an uploader id would match an empty session id and
    // show as "Вы".
    if (!file.uploaderId.isEmpty() && file.uploaderId == sessionUserId) {
        return QStringLiteral("Вы");
    }
    if (!file.uploaderName.isEmpty()) {
        return file.uploaderName;
    }
    return QStringLiteral("Администратор");
}

} // namespace veltan::files
