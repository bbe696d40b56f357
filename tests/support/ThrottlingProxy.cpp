#include "ThrottlingProxy.h"

#include <QTcpSocket>

namespace {

constexpr int tickMs = 20;
// Qt reads no more than this ahead of what is passed on, so the kernel's buffers fill and the
// sender is held back instead of the proxy taking everything at once.
constexpr qint64 readAhead = 64 * 1024;

} // namespace

ThrottlingProxy::ThrottlingProxy(quint16 targetPort, qint64 bytesPerSecond, QObject* parent)
    : QObject(parent), m_targetPort(targetPort),
      m_bytesPerTick(std::max<qint64>(1, bytesPerSecond * tickMs / 1000)) {
    connect(&m_server, &QTcpServer::newConnection, this, &ThrottlingProxy::accept);
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_tick, &QTimer::timeout, this, &ThrottlingProxy::pass);
    m_tick.start(tickMs);
}

ThrottlingProxy::~ThrottlingProxy() {
    for (Line& line : m_lines) {
        close(line);
    }
}

QString ThrottlingProxy::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void ThrottlingProxy::accept() {
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        auto* portal = new QTcpSocket(this);
        client->setReadBufferSize(readAhead);
        portal->setReadBufferSize(readAhead);
        portal->connectToHost(QHostAddress::LocalHost, m_targetPort);
        m_lines.append(Line{client, portal});
    }
}

void ThrottlingProxy::pass() {
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        Line& line = m_lines[i];
        line.portalGone =
            line.portalGone || line.portal->state() == QAbstractSocket::UnconnectedState;
        if (line.client->state() != QAbstractSocket::ConnectedState) {
            // The client gave up: the portal sees the request cut off midway.
            close(line);
            m_lines.removeAt(i);
            continue;
        }
        if (line.portal->state() == QAbstractSocket::ConnectedState) {
            line.portal->write(line.client->read(m_bytesPerTick));
        }
        line.client->write(line.portal->read(m_bytesPerTick));
        if (line.portalGone && line.portal->bytesAvailable() == 0 &&
            line.client->bytesToWrite() == 0) {
            close(line);
            m_lines.removeAt(i);
        }
    }
}

void ThrottlingProxy::close(Line& line) {
    line.portal->abort();
    line.client->disconnectFromHost();
    line.portal->deleteLater();
    line.client->deleteLater();
}
