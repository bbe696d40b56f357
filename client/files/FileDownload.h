#pragma once

#include "ApiTypes.h"
#include "DownloadTarget.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class ApiClientCache;
class Notifications;
class ShellOperations;

// One download of a stored file (GET /files/download/{id}) into the Downloads folder. The body
// is written to a temporary file there as it arrives — a file of any size costs no memory — and
// gets its name from "content-disposition" only when it is complete. Then the success
// notification, whose click opens the Downloads folder; on failure the error text, and nothing
// is left on disk.
//
// A download outlives the screen that started it: the file is still saved, but its notification
// is shown only while `screen` exists. It deletes itself when done.
class FileDownload : public QObject {
    Q_OBJECT

public:
    static inline const QString savedText =
        QStringLiteral("Файл скачан в папку «Загрузки» — нажмите, чтобы открыть");

    struct Frame {
        ApiClientCache* clients;
        Notifications* notifications;
        ShellOperations* shell;
    };

    // Starts the download; the object is owned by the notifications (the window's life).
    static FileDownload* start(const Frame& frame, const QString& fileId, QObject* screen);

    // Where the last successful download of this object landed (for tests).
    QString savedPath() const { return m_savedPath; }

signals:
    // The download ended; `path` is empty after a failure.
    void finished(const QString& path);

private:
    FileDownload(const Frame& frame, QObject* screen);
    void run(const QString& fileId);
    void onAnswer(const ApiResult& result);
    void fail(const QString& text);

    Frame m_frame;
    QPointer<QObject> m_screen;
    std::unique_ptr<DownloadTarget> m_target;
    QString m_savedPath;
};
