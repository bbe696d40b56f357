/*
 * Carries one download from request to saved file. run() opens the temporary target and sends the
 * request, whose body pieces go straight into that target while onProgress() keeps the counters.
 * onAnswer() then decides between cancellation, failure and giving the file its name. Each ending
 * releases the target, emits finished() once and schedules the object's deletion, so listeners
 * must not keep a bare pointer to it.
 */
#include "FileDownload.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "ContentDisposition.h"
#include "DownloadErrorText.h"
#include "Notifications.h"
#include "ShellOperations.h"
#include "TransferControl.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

using namespace veltan::session;

namespace veltan::files {

using namespace veltan::shell;

Q_LOGGING_CATEGORY(downloadLog, "veltan.files.download")

namespace {

// How often a running download tells its progress: often enough for a moving bar, rarely
// enough that a fast one costs the window nothing.
constexpr qint64 progressEveryMs = 200;

// Header names are compared without regard to case, and the first match wins.
std::optional<QByteArray> headerOf(const ApiResult& result, QByteArrayView name) {
    for (const auto& [key, value] : result.headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

FileDownload* FileDownload::start(const Frame& frame, const QString& fileId, QObject* screen,
                                  const QString& title, const QString& folder) {
    auto* download = new FileDownload(frame, screen, title, folder);
    download->run(fileId);
    return download;
}

// m_target's initialiser reads m_intoDownloads, so that member must stay declared before it in the
// class.
FileDownload::FileDownload(const Frame& frame, QObject* screen, const QString& title,
                           const QString& folder)
    : QObject(frame.notifications), m_frame(frame), m_screen(screen), m_title(title),
      m_intoDownloads(folder.isEmpty()),
      m_target(std::make_unique<DownloadTarget>(m_intoDownloads ? frame.shell->downloadsFolder()
                                                                : folder)),
      m_transfer(std::make_shared<TransferControl>()) {}

// This is the average over the whole run, not the current rate: 3,000,000 bytes after 1500 ms
// gives 2,000,000. Before any time has passed it is 0.
qint64 FileDownload::speed() const {
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
    return elapsed > 0 ? m_received * 1000 / elapsed : 0;
}

// Only passes the request on to the transfer; the temporary file and the object itself are dealt
// with in onAnswer().
void FileDownload::cancel() {
    m_transfer->cancel();
}

void FileDownload::run(const QString& fileId) {
    m_clock.start();
    if (!m_target->open()) {
        qCWarning(downloadLog) << "no temporary file in the Downloads folder:" << m_target->error();
        const QString text = writeFailureText(m_target->errorNumber());
        // Later, as any answer comes, so whoever started it hears how it ended.
        QTimer::singleShot(0, this, [this, text] { fail(text); });
        return;
    }
    ApiRequest request("GET", QStringLiteral("/files/download/") +
                                  QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
    request.answer = AnswerType::Bytes;
    // The sink keeps a plain pointer, so m_target has to stay in place until the last piece has
    // been written.
    DownloadTarget* target = m_target.get();
    request.bodySink = [target](QByteArrayView piece) { return target->write(piece); };
    m_transfer->progress = [this](qint64 received, qint64 total) { onProgress(received, total); };
    request.transfer = m_transfer;
    m_frame.clients->getApi(UnauthorizedAction::Change)
        ->send(std::move(request), this, [this](const ApiResult& result) { onAnswer(result); });
}

void FileDownload::onProgress(qint64 received, qint64 total) {
    m_received = received;
    m_total = total;
    const qint64 now = m_clock.elapsed();
    // The first report is told at once, as m_lastTold starts at -1. After one at 50 ms, those at
    // 120 and 200 ms only update the counters, and one at 260 ms is told again. Reaching the total
    // is told whatever the interval.
    if (m_lastTold < 0 || now - m_lastTold >= progressEveryMs || received == total) {
        m_lastTold = now;
        emit progressed();
    }
}

void FileDownload::onAnswer(const ApiResult& result) {
    // Asked before the result is looked at, so a cancelled download is dropped even if its answer
    // was good. Releasing the unfinished target removes the temporary file.
    if (m_transfer->cancelled()) {
        m_target.reset();
        emit finished(QString());
        deleteLater();
        return;
    }
    if (!result.ok()) {
        if (!result.hasAnswer()) {
            qCInfo(downloadLog) << "download failed:" << result.transportError << m_target->error();
        }
        // A failed write leaves its error number in the target, and that reason is preferred over
        // the text drawn from the answer.
        fail(m_target->errorNumber() != 0 ? writeFailureText(m_target->errorNumber())
                                          : downloadErrorText(result));
        return;
    }
    const std::optional<QString> name =
        dispositionFileName(headerOf(result, "content-disposition"));
    // A missing header still yields a name, so this is reached only when the extended name cannot
    // be decoded.
    if (!name) {
        fail(downloadFailedText);
        return;
    }
    m_savedPath = m_target->finish(*name);
    if (m_savedPath.isEmpty()) {
        qCWarning(downloadLog) << "saving the download failed:" << m_target->error();
        fail(writeFailureText(m_target->errorNumber()));
        return;
    }
    m_target.reset();
    if (m_screen && m_intoDownloads) {
        // The click may come long after this object is deleted, so the lambda captures the shell
        // pointer and not this.
        ShellOperations* shell = m_frame.shell;
        m_frame.notifications->notify(QStringLiteral("success"), savedText, [shell] {
            // Failing to open the folder is not reported.
            shell->openPath(shell->downloadsFolder());
        });
    }
    emit finished(m_savedPath);
    // Deletion waits for the event loop, so slots called by finished() can still read this object.
    deleteLater();
}

// The target goes first, so its temporary file is already removed when listeners hear of the end.
void FileDownload::fail(const QString& text) {
    m_target.reset();
    if (m_screen) {
        m_frame.notifications->error(text);
    }
    emit finished(QString());
    deleteLater();
}

} // namespace veltan::files
