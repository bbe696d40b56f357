/*
 * A minimal HTTP server that collects bytes per socket until a whole request has arrived, records
 * it and asks the `respond` function what to do. An answer is written and the connection closed;
 * no answer leaves the socket open. The buffers and the count of open connections are dropped in
 * the disconnected handler.
 */
#include "FaultyPortal.h"

#include <QTcpSocket>

namespace {

const QByteArray headerEnd = "\r\n\r\n";

// The request at the start of `buffer` once it is complete, and how many bytes it took.
std::optional<std::pair<FaultyPortal::Request, qsizetype>>
completeRequest(const QByteArray& buffer) {
    const qsizetype end = buffer.indexOf(headerEnd);
    if (end < 0) {
        return std::nullopt;
    }
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    // value() yields an empty array where a malformed request line lacks a part.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            length = line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    const qsizetype bodyStart = end + headerEnd.size();
    // With 40 bytes of head (blank line included) and a Content-Length of 10, 45 bytes mean
    // waiting for more, 50 are complete, and of 55 the last 5 stay for the next request.
    if (buffer.size() < bodyStart + length) {
        return std::nullopt;
    }
    return std::pair{FaultyPortal::Request{requestLine.value(0), requestLine.value(1),
                                           buffer.mid(bodyStart, length)},
                     bodyStart + length};
}

QByteArray httpAnswer(const FaultyPortal::Answer& answer) {
    return "HTTP/1.1 " + QByteArray::number(answer.status) +
           " Stand-in\r\nContent-Type: " + answer.contentType +
           "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
           "\r\nConnection: close\r\n\r\n" + answer.body;
}

} // namespace

// The query is cut off before comparing, so "/api/main?page=2" matches "/api/main".
FaultyPortal::Respond FaultyPortal::answering(const QByteArray& path, Answer answer) {
    return [path, answer](const Request& request) -> std::optional<Answer> {
        if (request.path.split('?').value(0) == path) {
            return answer;
        }
        return std::nullopt;
    };
}

FaultyPortal::FaultyPortal(Respond respond, QObject* parent)
    : QObject(parent), m_respond(std::move(respond)) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_open;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --m_open;
                m_received.remove(socket);
                socket->deleteLater();
            });
        }
    });
    // No port is given, so the system picks a free one; address() reads it back.
    m_server.listen(QHostAddress::LocalHost);
}

FaultyPortal::~FaultyPortal() = default;

QString FaultyPortal::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FaultyPortal::read(QTcpSocket* socket) {
    QByteArray& buffer = m_received[socket];
    buffer += socket->readAll();
    // One read may complete several requests, or none. An unanswered request is still recorded,
    // and the loop goes on to the next.
    while (const auto complete = completeRequest(buffer)) {
        const auto& [request, used] = *complete;
        buffer.remove(0, used);
        m_requests.append(request);
        emit requestReceived();
        if (const std::optional<Answer> answer = m_respond ? m_respond(request) : std::nullopt) {
            socket->write(httpAnswer(*answer));
            // The socket closes after the pending bytes are written. The disconnected handler
            // removes the entry `buffer` refers to, so nothing may touch it after this call.
            socket->disconnectFromHost();
            return;
        }
    }
}
