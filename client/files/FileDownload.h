#pragma once

#include "ApiTypes.h"
#include "DownloadTarget.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace veltan::session {
class ApiClientCache;
class TransferControl;
} // namespace veltan::session
namespace veltan::shell {
class ShellOperations;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::files {

// One download of a stored file (GET /files/download/{id}) into the Downloads folder. The body
// is written to a temporary file there as it arrives — a file of any size costs no memory — and
// gets its name from "content-disposition" only when it is complete. Then the success
// notification, whose click opens the Downloads folder; on failure the error text (a full disk
// or a refused folder by name), and nothing is left on disk. It tells how far it is and can be
// cancelled: then it ends without a notification and leaves nothing either.
//
// A download outlives the screen that started it: the file is still saved, but its notification
// is shown only while `screen` exists. It deletes itself when done.
class FileDownload : public QObject {
    Q_OBJECT

public:
    static inline const QString savedText =
        QStringLiteral("Файл скачан в папку «Загрузки» — нажмите, чтобы открыть");

    struct Frame {
        veltan::session::ApiClientCache* clients;
        veltan::ui::Notifications* notifications;
        veltan::shell::ShellOperations* shell;
    };

    // Starts the download; the object is owned by the notifications (the window's life).
    // `title` is what a transfer list shows while it runs. With a `folder`, the file goes there
    // instead of the Downloads folder, and only a failure is told: the copy is for the program
    // itself (a file dragged out of the window), not a download the user asked for.
    static FileDownload* start(const Frame& frame, const QString& fileId, QObject* screen,
                               const QString& title = {}, const QString& folder = {});

    // Where the last successful download of this object landed (for tests).
    QString savedPath() const { return m_savedPath; }
    QString title() const { return m_title; }
    qint64 received() const { return m_received; }
    // -1 while the portal has not said how big the file is.
    qint64 total() const { return m_total; }
    // Bytes per second since the start.
    qint64 speed() const;
    void cancel();

signals:
    // More has arrived (told at most a few times a second, and at the end).
    void progressed();
    // The download ended; `path` is empty after a failure or a cancellation.
    void finished(const QString& path);

private:
    FileDownload(const Frame& frame, QObject* screen, const QString& title, const QString& folder);
    void run(const QString& fileId);
    void onAnswer(const veltan::session::ApiResult& result);
    void onProgress(qint64 received, qint64 total);
    void fail(const QString& text);

    Frame m_frame;
    QPointer<QObject> m_screen;
    QString m_title;
    bool m_intoDownloads;
    std::unique_ptr<DownloadTarget> m_target;
    std::shared_ptr<veltan::session::TransferControl> m_transfer;
    QString m_savedPath;
    QElapsedTimer m_clock;
    qint64 m_lastTold = -1;
    qint64 m_received = 0;
    qint64 m_total = -1;
};

} // namespace veltan::files
