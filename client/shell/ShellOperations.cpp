/*
 * Passes addresses and paths to an opener and writes bytes to the downloads folder, each after the
 * caller's text went through a check or a renaming step. The opener and the folder are set at
 * construction, and the methods keep no other state. Failures come back as text rather than
 * exceptions, so callers must test it.
 */
#include "ShellOperations.h"

#include "AddressPolicy.h"
#include "DownloadNaming.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace veltan::shell {

namespace {
// A long run of taken names means something is wrong with the folder, not that it is full.
constexpr int maxNumberedAttempts = 1000;

// The fallback covers systems that report no download location: home /home/u gives
// /home/u/Downloads. The folder may not exist yet; saveToDownloads creates it.
QString systemDownloadsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty()) {
        folder = QDir::home().filePath(QStringLiteral("Downloads"));
    }
    return folder;
}
} // namespace

ShellOperations::ShellOperations(QObject* parent)
    : ShellOperations([](const QUrl& url) { return QDesktopServices::openUrl(url); },
                      systemDownloadsFolder(), parent) {}

ShellOperations::ShellOperations(Opener opener, QString downloadsFolder, QObject* parent)
    : QObject(parent), m_opener(std::move(opener)), m_downloadsFolder(std::move(downloadsFolder)) {}

QString ShellOperations::openAddress(const QString& address) {
    if (!veltan::shell::mayOpenAddress(address)) {
        return QStringLiteral("адрес не разрешён: %1").arg(address.left(200));
    }
    // StrictMode makes malformed text invalid here, where the default tolerant mode would repair
    // it into an address the policy check never saw.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        return QStringLiteral("неверный адрес: %1").arg(address.left(200));
    }
    return m_opener(url) ? QString() : QStringLiteral("система не открыла адрес");
}

QString ShellOperations::openPath(const QString& path) {
    if (!veltan::shell::isAllowedPath(path)) {
        return QStringLiteral("путь не разрешён: %1").arg(path.left(200));
    }
    // fromLocalFile keeps characters such as # and ? in the path, where plain URL parsing would
    // start a fragment or query.
    return m_opener(QUrl::fromLocalFile(path)) ? QString()
                                               : QStringLiteral("система не открыла путь");
}

QString ShellOperations::downloadsFolder() const {
    return QDir(m_downloadsFolder).absolutePath();
}

ShellOperations::SaveResult ShellOperations::saveToDownloads(const QString& requestedName,
                                                             const QByteArray& bytes) const {
    QDir folder(downloadsFolder());
    if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        return {QString(), QStringLiteral("папка загрузок недоступна")};
    }
    const QString safeName = veltan::shell::safeDownloadName(requestedName);
    for (int attempt = 0; attempt < maxNumberedAttempts; ++attempt) {
        QFile file(folder.filePath(veltan::shell::numberedName(safeName, attempt)));
        // NewOnly makes "is the name free" and "take it" one step, so nothing is overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing file means the name is taken, so the next number is tried. Other
            // failures, such as missing write rights, would repeat for each name and end the loop.
            if (file.exists()) {
                continue;
            }
            return {QString(), file.errorString()};
        }
        // Writes are buffered, so a full disk may show only at flush(). The error text is copied
        // first because remove(), which drops the partial file, resets the file's error.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString error = file.errorString();
            file.remove();
            return {QString(), error};
        }
        return {QFileInfo(file).absoluteFilePath(), QString()};
    }
    return {QString(), QStringLiteral("слишком много файлов с таким именем")};
}

QVariantMap ShellOperations::saveBytesToDownloads(const QString& requestedName,
                                                  const QByteArray& bytes) const {
    const SaveResult result = saveToDownloads(requestedName, bytes);
    return {{QStringLiteral("path"), result.path}, {QStringLiteral("error"), result.error}};
}

} // namespace veltan::shell
