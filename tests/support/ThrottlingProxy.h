#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// A slow line to a real portal: a loopback port that passes every byte both ways to `targetPort`
// and back, at most `bytesPerSecond` each way per connection. A transfer through it takes long
// enough to be watched and stopped midway, whatever the speed of the machine:
//
//     ThrottlingProxy line(portal->port(), 4 * 1024 * 1024);
//     client.signIn(line.address(), "EMPLOYEE");  // an upload of 24 MiB now takes six seconds
//
// A client that hangs up has its portal connection cut at once, as a cancelled transfer would
// look on a real network; what the portal said before it hung up still reaches the client.
class ThrottlingProxy : public QObject {
public:
    ThrottlingProxy(quint16 targetPort, qint64 bytesPerSecond, QObject* parent = nullptr);
    ~ThrottlingProxy() override;

    // "http://127.0.0.1:PORT" — what a user types as the portal address.
    QString address() const;

private:
    struct Line {
        QTcpSocket* client;
        QTcpSocket* portal;
        bool portalGone = false;
    };

    void accept();
    void pass();
    void close(Line& line);

    quint16 m_targetPort;
    qint64 m_bytesPerTick;
    QList<Line> m_lines;
    QTimer m_tick;
    QTcpServer m_server;
};
