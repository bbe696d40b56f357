#include "FileDownload.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "ContentDisposition.h"
#include "DownloadErrorText.h"
#include "Notifications.h"
#include "ShellOperations.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(downloadLog, "veltan.files.download")

namespace {

std::optional<QByteArray> headerOf(const ApiResult& result, QByteArrayView name) {
    for (const auto& [key, value] : result.headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

FileDownload* FileDownload::start(const Frame& frame, const QString& fileId, QObject* screen) {
    auto* download = new FileDownload(frame, screen);
    download->run(fileId);
    return download;
}

FileDownload::FileDownload(const Frame& frame, QObject* screen)
    : QObject(frame.notifications), m_frame(frame), m_screen(screen),
      m_target(std::make_unique<DownloadTarget>(frame.shell->downloadsFolder())) {}

void FileDownload::run(const QString& fileId) {
    if (!m_target->open()) {
        qCWarning(downloadLog) << "no temporary file in the Downloads folder:" << m_target->error();
        // Later, as any answer comes, so whoever started it hears how it ended.
        QTimer::singleShot(0, this, [this] { fail(downloadFailedText); });
        return;
    }
    ApiRequest request("GET", QStringLiteral("/files/download/") +
                                  QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
    request.answer = AnswerType::Bytes;
    DownloadTarget* target = m_target.get();
    request.bodySink = [target](QByteArrayView piece) { return target->write(piece); };
    m_frame.clients->getApi(UnauthorizedAction::Change)
        ->send(std::move(request), this, [this](const ApiResult& result) { onAnswer(result); });
}

void FileDownload::onAnswer(const ApiResult& result) {
    if (!result.ok()) {
        if (!result.hasAnswer()) {
            qCInfo(downloadLog) << "download failed:" << result.transportError << m_target->error();
        }
        fail(downloadErrorText(result));
        return;
    }
    const std::optional<QString> name =
        dispositionFileName(headerOf(result, "content-disposition"));
    if (!name) {
        fail(downloadFailedText);
        return;
    }
    m_savedPath = m_target->finish(*name);
    if (m_savedPath.isEmpty()) {
        qCWarning(downloadLog) << "saving the download failed:" << m_target->error();
        fail(downloadFailedText);
        return;
    }
    m_target.reset();
    if (m_screen) {
        ShellOperations* shell = m_frame.shell;
        m_frame.notifications->notify(QStringLiteral("success"), savedText, [shell] {
            // Failing to open the folder is not reported.
            shell->openPath(shell->downloadsFolder());
        });
    }
    emit finished(m_savedPath);
    deleteLater();
}

void FileDownload::fail(const QString& text) {
    m_target.reset();
    if (m_screen) {
        m_frame.notifications->error(text);
    }
    emit finished(QString());
    deleteLater();
}
