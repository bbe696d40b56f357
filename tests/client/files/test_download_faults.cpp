// Downloads from a portal gone wrong: a body cut short, an error with a huge body, a Downloads
// folder that cannot be written. None of them leaves a file behind or shows success. And a slow
// portal: a body that keeps moving is never cut, one that stops is given up.
#include "FaultyPortal.h"
#include "FileDownload.h"
#include "PortalClient.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace veltan::files;

namespace {

// Announces more bytes than it sends, then hangs up: a download cut off midway.
class CuttingPortal : public QObject {
public:
    CuttingPortal() {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->readAll().contains("\r\n\r\n")) {
                    return;
                }
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                              "Content-Disposition: attachment; filename=\"cut.txt\"\r\n"
                              "Content-Length: 100000\r\nConnection: close\r\n\r\n" +
                              QByteArray(40000, 'x'));
                socket->flush();
                socket->disconnectFromHost();
            });
        });
    }
    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
};

// Sends its body in pieces `gap` apart, then stops for `stall` before the last (none: no stop).
class TricklingPortal : public QObject {
public:
    TricklingPortal(int pieces, std::chrono::milliseconds gap, std::chrono::milliseconds stall)
        : m_pieces(pieces), m_gap(gap), m_stall(stall) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n")) {
                    return;
                }
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                              "Content-Disposition: attachment; filename=\"slow.txt\"\r\n"
                              "Content-Length: " +
                              QByteArray::number(m_pieces * 1000) + "\r\n\r\n");
                send(socket, 0);
            });
        });
    }
    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

private:
    void send(QTcpSocket* socket, int sent) {
        socket->write(QByteArray(1000, 's'));
        if (sent + 1 == m_pieces) {
            return;
        }
        const bool last = sent + 2 == m_pieces;
        QTimer::singleShot(last && m_stall.count() > 0 ? m_stall : m_gap, socket,
                           [this, socket, sent] { send(socket, sent + 1); });
    }

    QTcpServer m_server;
    int m_pieces;
    std::chrono::milliseconds m_gap;
    std::chrono::milliseconds m_stall;
};

class DownloadFaults : public testing::Test {
protected:
    void usePortal(const QString& address) { client.pretendSignedIn(address); }

    // Runs one download to its end; the saved path, empty on failure.
    QString download() {
        FileDownload* download =
            FileDownload::start({&client.access.clients(), &client.notifications, &client.shell},
                                QStringLiteral("f1"), &screen);
        QSignalSpy finished(download, &FileDownload::finished);
        EXPECT_TRUE(waitUntil([&] { return finished.size() == 1; }));
        return finished.isEmpty() ? QStringLiteral("unfinished")
                                  : finished.first().first().toString();
    }

    QStringList downloadsContent() const {
        return QDir(client.shell.downloadsFolder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    PortalClient client{std::chrono::milliseconds(1000)};
    QObject screen;
};

TEST_F(DownloadFaults, ABodyCutShortFailsAndLeavesNothing) {
    CuttingPortal portal;
    usePortal(portal.address());
    EXPECT_EQ(download(), QString());
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Ошибка при скачивании"));
    EXPECT_TRUE(downloadsContent().isEmpty());
}

TEST_F(DownloadFaults, AHugeErrorBodyIsReadOnlyAsFarAsItsMessage) {
    const QByteArray huge =
        R"({"message":"Нет доступа","padding":")" + QByteArray(8 << 20, 'p') + "\"}";
    FaultyPortal portal(FaultyPortal::answering("/api/files/download/f1", {403, huge}));
    usePortal(portal.address());
    EXPECT_EQ(download(), QString());
    // Cut at its start, the body is no JSON any more: the fixed text, and no file.
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Ошибка при скачивании"));
    EXPECT_TRUE(downloadsContent().isEmpty());
}

TEST_F(DownloadFaults, ADownloadsFolderThatCannotBeMadeFailsBeforeAnythingIsSent) {
    FaultyPortal portal;
    usePortal(portal.address());
    QFile blocker(client.shell.downloadsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder should be";
    blocker.close();
    EXPECT_EQ(download(), QString());
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Ошибка при скачивании"));
    EXPECT_TRUE(portal.requests().isEmpty());
}

TEST_F(DownloadFaults, ABodyThatKeepsMovingIsNeverCutHoweverLongItTakes) {
    // Two seconds in all, twice the time the client waits for a byte.
    TricklingPortal portal(11, std::chrono::milliseconds(200), std::chrono::milliseconds(0));
    usePortal(portal.address());
    const QString saved = download();
    ASSERT_FALSE(saved.isEmpty()) << client.notified.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(QFileInfo(saved).size(), 11000);
}

TEST_F(DownloadFaults, ABodyThatStopsIsGivenUpAndLeavesNothing) {
    TricklingPortal portal(4, std::chrono::milliseconds(50), std::chrono::milliseconds(5000));
    usePortal(portal.address());
    EXPECT_EQ(download(), QString());
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Ошибка при скачивании"));
    EXPECT_TRUE(downloadsContent().isEmpty());
}

} // namespace
