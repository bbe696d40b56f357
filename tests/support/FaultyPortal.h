#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <optional>

class QTcpSocket;

// A stand-in for a portal gone wrong, on a free loopback port, for the fault cases a real
// veltan-portal never produces. It accepts every connection and reads each request; what it does
// then is up to `respond`: an answer is written as it is given (any status, any body, however
// broken), nothing keeps the connection open without ever writing a byte — a portal that hangs.
//
//     FaultyPortal hanging;                                   // never answers anything
//     FaultyPortal hostile(FaultyPortal::answering("/api/main", {200, hugeFeed}));
class FaultyPortal : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path; // with the query, as sent
        QByteArray body;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };
    using Respond = std::function<std::optional<Answer>(const Request&)>;

    // Answers requests to `path` (the query left aside) with `answer`; hangs on the others.
    static Respond answering(const QByteArray& path, Answer answer);

    // Without `respond` it never answers.
    explicit FaultyPortal(Respond respond = {}, QObject* parent = nullptr);
    ~FaultyPortal() override;

    bool isListening() const { return m_server.isListening(); }
    // "http://127.0.0.1:PORT" — what a user types as the portal address.
    QString address() const;
    const QList<Request>& requests() const { return m_requests; }
    // Connections the client still holds open.
    int openConnections() const { return m_open; }

signals:
    void requestReceived();

private:
    void read(QTcpSocket* socket);

    Respond m_respond;
    QHash<QTcpSocket*, QByteArray> m_received; // the start of a request not complete yet
    QList<Request> m_requests;
    int m_open = 0;
    // Last, so it goes first: its connections report their end while the rest is still there.
    QTcpServer m_server;
};
