#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace veltan::files {

// One stored file as GET /files lists it. Whatever the portal sent, every field is there: a
// field of the wrong type is empty (or 0), so a bad answer shows as odd rows, never as a crash.
struct FileRecord {
    QString id;
    QString title;
    QString extension; // upper-cased, as it is shown and compared
    qint64 size = 0;
    QString createdAt;
    QString uploaderId;   // the uploader's account id
    QString uploaderName; // the uploader's profile fullName; empty without a profile

    bool operator==(const FileRecord&) const = default;
};

// The records of a GET /files answer, in its order; anything but an array gives none, and
// elements that are no object are skipped.
QList<FileRecord> parseFileRecords(const QJsonValue& answer);

// Who uploaded a file, as the table shows it: "Вы" for the signed-in account, else the
// uploader's full name, else "Администратор" (an account without an employee profile).
QString uploaderText(const FileRecord& file, const QString& sessionUserId);

} // namespace veltan::files
