// Downloads from a portal gone wrong: a body cut short, an error with a huge body, a Downloads
// folder that cannot be written. None of them leaves a file behind or shows success.
#include "FaultyPortal.h"
#include "FileDownload.h"
#include "PortalClient.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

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

    PortalClient client;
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

} // namespace
