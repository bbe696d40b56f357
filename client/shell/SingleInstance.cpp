#include "SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace veltan::shell {

namespace {
constexpr int connectTimeoutMs = 1000;
// A primary that has the lock but is not listening yet gets this long to open its channel.
constexpr int handOverDeadlineMs = 5000;
constexpr quint32 maxHandOverBytes = 1 << 20;

// The lock and the channel live side by side in one folder, so that a copy that finds the lock
// taken always finds its owner's channel, and only the lock's owner ever replaces a channel.
//
// On Unix the folder is ~/.cache/<key>. It follows from the home folder alone, which a desktop
// launch, a terminal, `su -l` and an ssh session of one user all agree on. XDG_RUNTIME_DIR,
// TMPDIR and XDG_CACHE_HOME are left out on purpose: some ways of starting a session set them and
// others do not, and two copies must never look in two places. Inside the home folder no other
// user can create the folder first, as one could a fixed name under /tmp.
QString instanceFolder(const QString& key) {
#ifdef Q_OS_UNIX
    return QDir::home().filePath(QStringLiteral(".cache/") + key);
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(key);
#endif
}

// Anyone who can reach the channel can hand arguments over, so the folder must be ours and
// closed to everyone else.
QString prepareFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create %1").arg(folder);
    }
#ifdef Q_OS_UNIX
    if (QFileInfo(folder).ownerId() != ::getuid()) {
        return QStringLiteral("%1 belongs to another user").arg(folder);
    }
#endif
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return QStringLiteral("cannot make %1 private").arg(folder);
    }
    return {};
}

QString channelIn(const QString& folder, const QString& key) {
#ifdef Q_OS_UNIX
    Q_UNUSED(key);
    return QDir(folder).filePath(QStringLiteral("instance.socket"));
#else
    // Elsewhere a channel is a named pipe, in a namespace of its own rather than a folder.
    Q_UNUSED(folder);
    return key + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
#endif
}
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), m_folder(instanceFolder(key)), m_channel(channelIn(m_folder, key)) {
#ifndef Q_OS_UNIX
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("instance.lock")));
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
#endif
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readHandOver(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance() {
#ifdef Q_OS_UNIX
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
    }
#endif
}

// On Unix the lock is the kernel's lock on an open file: it ends with the process however the
// process ends, so no dead owner's lock is ever left to judge, and taking it writes nothing to the
// disk (a lock file with its owner's details is flushed to the disk, which can cost tens of
// milliseconds at start on a busy disk).
SingleInstance::Lock SingleInstance::takeLock() {
#ifdef Q_OS_UNIX
    const QByteArray path =
        QFile::encodeName(QDir(m_folder).filePath(QStringLiteral("instance.lock")));
    const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        return Lock::Failed;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        m_lockFile = file;
        return Lock::Taken;
    }
    const int error = errno;
    ::close(file);
    return error == EWOULDBLOCK ? Lock::Held : Lock::Failed;
#else
    if (m_lock->tryLock(0)) {
        return Lock::Taken;
    }
    return m_lock->error() == QLockFile::LockFailedError ? Lock::Held : Lock::Failed;
#endif
}

SingleInstance::Role SingleInstance::start(const QStringList& arguments,
                                           const QString& workingDirectory) {
    m_error = prepareFolder(m_folder);
    if (!m_error.isEmpty()) {
        return Role::Failed;
    }
    const Lock lock = takeLock();
    if (lock == Lock::Taken) {
        // Only the lock's owner gets here, so a channel still there is one a crashed copy left.
        QLocalServer::removeServer(m_channel);
        if (!m_server.listen(m_channel)) {
            m_error = m_server.errorString();
            return Role::Failed;
        }
        return Role::Primary;
    }
    if (lock == Lock::Failed) {
        m_error = QStringLiteral("cannot create the lock file in %1").arg(m_folder);
        return Role::Failed;
    }
    if (handOver(arguments, workingDirectory)) {
        return Role::Secondary;
    }
    m_error = QStringLiteral("another copy holds the lock but does not answer");
    return Role::Failed;
}

bool SingleInstance::handOver(const QStringList& arguments, const QString& workingDirectory) {
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments << workingDirectory;

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < handOverDeadlineMs) {
        QLocalSocket socket;
        socket.connectToServer(m_channel);
        if (socket.waitForConnected(connectTimeoutMs)) {
            QDataStream frame(&socket);
            frame << quint32(message.size());
            socket.write(message);
            const bool sent = socket.waitForBytesWritten(connectTimeoutMs);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::readHandOver(QLocalSocket* socket) {
    if (socket->bytesAvailable() < qint64(sizeof(quint32))) {
        return;
    }
    QDataStream peek(socket->peek(sizeof(quint32)));
    quint32 size = 0;
    peek >> size;
    if (size > maxHandOverBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32) + size)) {
        return;
    }
    socket->read(sizeof(quint32));
    QDataStream in(socket->read(size));
    QStringList arguments;
    QString workingDirectory;
    in >> arguments >> workingDirectory;
    if (in.status() == QDataStream::Ok) {
        emit handedOver(arguments, workingDirectory);
    }
    socket->disconnectFromServer();
}

} // namespace veltan::shell
