#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <functional>

// A network access manager that records every request. With `respond` set it never leaves the
// process: each request is answered, always asynchronously as a real network does, by that
// function, and answers can be held back to test requests in flight at the same time. Without
// `respond` requests really go out (end-to-end tests count what reached the portal).
class TestNetwork : public QNetworkAccessManager {
    Q_OBJECT
    Q_PROPERTY(bool holdAnswers MEMBER holdAnswers)

public:
    struct Sent {
        QByteArray method;
        QUrl url;
        QNetworkRequest request;
        QByteArray body;
        QByteArray header(const QByteArray& name) const { return request.rawHeader(name); }
        bool hasHeader(const QByteArray& name) const { return request.hasRawHeader(name); }
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool connectionRefused = false; // no answer at all
    };

    static Answer json(int status, const QByteArray& body) {
        return {status, body, {{"Content-Type", "application/json"}}, false};
    }
    static Answer refused() { return {0, {}, {}, true}; }

    using QNetworkAccessManager::QNetworkAccessManager;

    std::function<Answer(const Sent&)> respond;
    // While set, answers wait in `held` until releaseHeld() runs.
    bool holdAnswers = false;

    const QList<Sent>& sent() const { return m_sent; }
    Q_INVOKABLE int sentCount() const { return int(m_sent.size()); }
    // The requests sent to a path ending with `suffix`.
    QList<Sent> sentTo(const QString& suffix) const;
    int heldCount() const { return int(m_held.size()); }
    // Answers already delivered by `respond`.
    int answeredCount() const { return m_answered; }
    Q_INVOKABLE void releaseHeld();

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    QList<Sent> m_sent;
    QList<std::function<void()>> m_held;
    int m_answered = 0;
};
