/*
 * Reads a local file whole into memory, posts it as one multipart part and turns the answer into a
 * URL or nothing. Problems found before sending and failures reported by the request both log
 * first and then call `done` with nothing. The early ones post that callback instead of calling it
 * inside `send`, so a caller can finish its own setup after the call.
 */
#include "ImageUpload.h"

#include "ApiClient.h"
#include "ApiClientCache.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QMimeDatabase>
#include <QPointer>

namespace veltan::publications {

using namespace veltan::session;

namespace {

Q_LOGGING_CATEGORY(editorLog, "veltan.editor")

void logFailure(const QString& error) {
    qCWarning(editorLog).noquote() << "Ошибка при загрузке файла:" << error;
}

// Without an answer there is no status to print, so the transport's own text is used; otherwise
// the text starts like "HTTP 413", followed by the portal's message.
QString describe(const ApiResult& result) {
    if (!result.hasAnswer()) {
        return result.transportError;
    }
    return QStringLiteral("HTTP %1 %2").arg(result.status).arg(result.message(QString()));
}

} // namespace

namespace ImageUpload {

void send(ApiClientCache* clients, const QString& path, const QUrl& file, QObject* context,
          std::function<void(const std::optional<QString>& url)> done) {
    // Every outcome arrives later, as an answer from the portal would.
    const auto fail = [context, done](const QString& error) {
        logFailure(error);
        // The queued call is tied to `context`: Qt drops it if that object is destroyed before its
        // event loop gets there.
        QMetaObject::invokeMethod(
            context, [done] { done(std::nullopt); }, Qt::QueuedConnection);
    };
    QFile source(file.toLocalFile());
    // toLocalFile() is empty for a URL that is not local, so that case is refused before open() is
    // tried.
    if (!file.isLocalFile() || !source.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("файл не прочитан: %1").arg(file.toString()));
        return;
    }
    if (!clients) {
        fail(QStringLiteral("нет соединения с порталом"));
        return;
    }
    const QFileInfo info(source.fileName());
    MultipartPart part{QByteArrayLiteral("file"),
                       source.readAll(),
                       info.fileName(),
                       QMimeDatabase().mimeTypeForFile(info).name().toUtf8(),
                       {}};
    clients->getApi(UnauthorizedAction::Change)
        ->post(path, ApiBody::multipart({part}), context, [done](const ApiResult& result) {
            if (!result.ok()) {
                logFailure(describe(result));
                done(std::nullopt);
                return;
            }
            // An answer without `url` gives an image that cannot be shown; it is not checked.
            done(result.json.toObject().value(QStringLiteral("url")).toString());
        });
}

} // namespace ImageUpload

} // namespace veltan::publications
