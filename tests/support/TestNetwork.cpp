/*
 * Sits where QNetworkAccessManager creates its replies, so code using the manager needs no change.
 * Each request is recorded first, then either passed to the real implementation or given a
 * FakeReply. A fake reply is filled in later, from a zero timer or from releaseHeld(), and
 * `respond` is called only at that moment.
 */
#include "TestNetwork.h"

#include <QBuffer>
#include <QPointer>
#include <QTimer>

namespace {

class FakeReply final : public QNetworkReply {
public:
    FakeReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
              QObject* parent)
        : QNetworkReply(parent) {
        setOperation(operation);
        setRequest(request);
        setUrl(request.url());
        // QIODevice refuses reads on a device that isn't open.
        open(QIODevice::ReadOnly);
    }

    void answer(const TestNetwork::Answer& answer) {
        if (answer.connectionRefused) {
            setError(ConnectionRefusedError, QStringLiteral("Connection refused"));
        } else {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, answer.status);
            for (const auto& [name, value] : answer.headers) {
                setRawHeader(name, value);
            }
            m_body = answer.body;
            // Headers and body are kept alongside the error, so callers can read an error's
            // details. A 500 gets the same error code as a 404; the status attribute tells them
            // apart.
            if (answer.status >= 400) {
                setError(answer.status == 401 ? AuthenticationRequiredError : ContentNotFoundError,
                         QStringLiteral("error status"));
            }
        }
        // The state is complete before the first signal, so a slot that checks isFinished() or
        // reads the body sees the final result.
        setFinished(true);
        if (error() != NoError) {
            emit errorOccurred(error());
        }
        emit readyRead();
        emit finished();
    }

    // An aborted reply still receives its answer later, unless it has been deleted.
    void abort() override {}
    qint64 bytesAvailable() const override {
        // The base class adds bytes QIODevice has already pulled into its own buffer.
        return m_body.size() - m_offset + QNetworkReply::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // With a 10-byte body, 8 of them read, a request for 4 copies the remaining 2.
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_offset);
        std::memcpy(data, m_body.constData() + m_offset, std::size_t(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_offset = 0;
};

QByteArray methodOf(QNetworkAccessManager::Operation operation, const QNetworkRequest& request) {
    switch (operation) {
    case QNetworkAccessManager::GetOperation:
        return "GET";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::DeleteOperation:
        return "DELETE";
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    default:
        // Custom operations such as PATCH carry their verb in an attribute.
        return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    }
}

} // namespace

QList<TestNetwork::Sent> TestNetwork::sentTo(const QString& suffix) const {
    QList<Sent> matching;
    for (const Sent& sent : m_sent) {
        // Only the path is compared, so a query doesn't prevent a match.
        if (sent.url.path().endsWith(suffix)) {
            matching.append(sent);
        }
    }
    return matching;
}

void TestNetwork::releaseHeld() {
    // The list is emptied before any answer runs, so requests held in reaction to one wait for the
    // next release.
    const auto held = std::exchange(m_held, {});
    for (const auto& answer : held) {
        answer();
    }
}

QNetworkReply* TestNetwork::createRequest(Operation operation, const QNetworkRequest& request,
                                          QIODevice* outgoingData) {
    // A body too big to keep (the gigabyte upload of a benchmark) goes out as it is, unrecorded.
    constexpr qint64 maxRecordedBody = qint64(64) << 20;
    if (!respond && outgoingData && outgoingData->size() > maxRecordedBody) {
        // Still listed in sent(), but with an empty body.
        m_sent.append(Sent{methodOf(operation, request), request.url(), request, {}});
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }
    Sent sent{methodOf(operation, request), request.url(), request,
              outgoingData ? outgoingData->readAll() : QByteArray()};
    m_sent.append(sent);
    if (!respond) {
        // Recording has consumed the caller's device, so the real request reads from a copy. It
        // stays null for a request without a body.
        QBuffer* replay = nullptr;
        if (outgoingData) {
            replay = new QBuffer(this);
            replay->setData(sent.body);
            replay->open(QIODevice::ReadOnly);
        }
        QNetworkReply* real = QNetworkAccessManager::createRequest(operation, request, replay);
        if (replay) {
            // The copy must live as long as the transfer, so the reply takes ownership once it
            // exists.
            replay->setParent(real);
        }
        return real;
    }
    auto* reply = new FakeReply(operation, request, this);
    // A held reply may be deleted by its caller before release; the guarded pointer then skips it,
    // and it isn't counted as answered.
    auto deliver = [this, reply = QPointer<FakeReply>(reply), sent] {
        if (reply) {
            ++m_answered;
            reply->answer(respond(sent));
        }
    };
    if (holdAnswers) {
        m_held.append(deliver);
    } else {
        // The delay lets the caller connect to the reply's signals first.
        QTimer::singleShot(0, reply, deliver);
    }
    return reply;
}
