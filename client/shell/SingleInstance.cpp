#include "SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr int connectTimeoutMs = 1000;
// A primary that has the lock but is not listening yet gets this long to open its channel.
constexpr int handOverDeadlineMs = 5000;
constexpr quint32 maxHandOverBytes = 1 << 20;

QString userTag() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString lockDirectory() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), m_channel(key + QLatin1Char('-') + userTag()) {
    m_lock = std::make_unique<QLockFile>(QDir(lockDirectory()).filePath(m_channel + ".lock"));
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readHandOver(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::start(const QStringList& arguments,
                                           const QString& workingDirectory) {
    if (m_lock->tryLock(0)) {
        QLocalServer::removeServer(m_channel); // a socket left behind by a crashed copy
        if (!m_server.listen(m_channel)) {
            m_error = m_server.errorString();
            return Role::Failed;
        }
        return Role::Primary;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_error = QStringLiteral("cannot create the lock file in %1").arg(lockDirectory());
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
