#include "DownloadTarget.h"

#include "DownloadNaming.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace veltan::files {

namespace {
// A long run of taken names means something is wrong with the folder, not that it is full.
constexpr int maxNumberedAttempts = 1000;
} // namespace

DownloadTarget::DownloadTarget(const QString& downloadsFolder)
    : m_folder(QDir(downloadsFolder).absolutePath()) {}

DownloadTarget::~DownloadTarget() {
    if (!m_finished && !m_file.fileName().isEmpty()) {
        m_file.remove();
    }
}

bool DownloadTarget::open() {
    QDir folder(m_folder);
    errno = 0;
    if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        m_errorNumber = errno;
        m_error = QStringLiteral("папка загрузок недоступна");
        return false;
    }
    for (int attempt = 0; attempt < maxNumberedAttempts; ++attempt) {
        m_file.setFileName(
            folder.filePath(partPrefix +
                            QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16,
                                                     16, QLatin1Char('0')) +
                            partSuffix));
        // NewOnly: never someone else's file, never one that a link points elsewhere.
        // Unbuffered: a full disk shows at the write that meets it, with its reason.
        errno = 0;
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            return true;
        }
        m_errorNumber = errno;
        if (!m_file.exists()) {
            break;
        }
    }
    m_error = m_file.errorString();
    m_file.setFileName(QString());
    return false;
}

bool DownloadTarget::write(QByteArrayView piece) {
    errno = 0;
    if (m_file.write(piece.data(), piece.size()) != piece.size()) {
        m_errorNumber = errno;
        m_error = m_file.errorString();
        return false;
    }
    m_written += piece.size();
    return true;
}

QString DownloadTarget::finish(const QString& requestedName) {
    errno = 0;
    if (!m_file.flush()) {
        m_errorNumber = errno;
        m_error = m_file.errorString();
        m_file.remove();
        return {};
    }
    m_file.close();
    const QDir folder(m_folder);
    const QString safeName = veltan::shell::safeDownloadName(requestedName);
    for (int attempt = 0; attempt < maxNumberedAttempts; ++attempt) {
        const QString path = folder.filePath(veltan::shell::numberedName(safeName, attempt));
        // rename never replaces an existing entry (on Linux it asks the kernel not to, in one
        // step), so a name taken meanwhile by someone else is simply skipped.
        if (m_file.rename(path)) {
            m_finished = true;
            return QFileInfo(path).absoluteFilePath();
        }
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            m_error = m_file.errorString();
            m_file.remove();
            return {};
        }
    }
    m_error = QStringLiteral("слишком много файлов с таким именем");
    m_file.remove();
    return {};
}

} // namespace veltan::files
