#include "ApiTransport.h"

#include "PortalJson.h"

#include "AccessLog.h"
#include "NetworkErrorText.h"
#include "OffThread.h"
#include "TransferControl.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace veltan::session {

using namespace veltan::shell;

namespace {

// As browsers write form-data names: UTF-8, with quotes and line breaks percent-encoded, so a
// file name can never break out of its header.
QByteArray quotedFormValue(const QByteArray& utf8) {
    QByteArray quoted = utf8;
    quoted.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + quoted + '"';
}

// Nullptr when a part's source file cannot be opened any more.
QHttpMultiPart* multipartOf(const ApiBody::Multipart& body) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const MultipartPart& part : body.parts) {
        QHttpPart httpPart;
        QByteArray disposition = "form-data; name=" + quotedFormValue(part.name);
        if (!part.fileName.isEmpty()) {
            disposition += "; filename=" + quotedFormValue(part.fileName.toUtf8());
            httpPart.setRawHeader("Content-Type", part.contentType.isEmpty()
                                                      ? QByteArray("application/octet-stream")
                                                      : part.contentType);
        }
        httpPart.setRawHeader("Content-Disposition", disposition);
        if (part.sourcePath.isEmpty()) {
            httpPart.setBody(part.data);
        } else {
            auto* source = new QFile(part.sourcePath, multipart);
            if (!source->open(QIODevice::ReadOnly)) {
                delete multipart;
                return nullptr;
            }
            httpPart.setBodyDevice(source);
        }
        multipart->append(httpPart);
    }
    return multipart;
}

// An error answer to a streamed request is read only as far as its message can reach.
constexpr qsizetype maxStreamedErrorBody = 1024 * 1024;
constexpr qint64 streamPiece = 256 * 1024;

// The state of a request whose successful body goes to a sink rather than into memory.
struct Streaming {
    std::function<bool(QByteArrayView)> sink;
    QByteArray errorBody;
    bool refused = false;

    // Moves what has arrived: a successful body to the sink, the start of any other into
    // errorBody; the rest of an error body is dropped.
    void drain(QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool success = status >= 200 && status < 300;
        while (!refused && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(streamPiece);
            if (!success) {
                errorBody +=
                    piece.left(std::max<qsizetype>(0, maxStreamedErrorBody - errorBody.size()));
            } else if (!sink(piece)) {
                refused = true;
                reply->abort();
            }
        }
    }
};

// Gives the reply up when no byte has moved either way for `idle`: a portal that accepts the
// connection and then stays silent, or stalls midway. Every byte sent or received starts the
// wait again, so a long transfer that is moving is never cut. True in the result once it fired.
std::shared_ptr<bool> watchIdle(QNetworkReply* reply, std::chrono::milliseconds idle) {
    auto fired = std::make_shared<bool>(false);
    if (idle.count() <= 0) {
        return fired;
    }
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(idle);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, fired] {
        *fired = true;
        reply->abort();
    });
    const auto moved = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, moved);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start();
    return fired;
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

ApiTransport::ApiTransport(QNetworkAccessManager* network,
                           std::chrono::milliseconds transferTimeout, QObject* parent)
    : QObject(parent), m_network(network), m_transferTimeout(transferTimeout) {}

void ApiTransport::send(const QUrl& url, const ApiRequest& request, QObject* context,
                        ApiCallback done) {
    QPointer<QObject> guard(context ? context : this);
    if (!isWebAddress(url)) {
        QTimer::singleShot(0, this, [guard, done = std::move(done)] {
            if (guard) {
                ApiResult refused;
                refused.transportError = NetworkErrorText::notWebAddress();
                done(refused);
            }
        });
        return;
    }

    if (request.transfer && request.transfer->cancelled()) {
        QTimer::singleShot(0, this, [guard, done = std::move(done)] {
            if (guard) {
                ApiResult stopped;
                stopped.transportError =
                    NetworkErrorText::of(QNetworkReply::OperationCanceledError);
                done(stopped);
            }
        });
        return;
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                                QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                QNetworkRequest::Manual);
    QByteArray payload;
    QHttpMultiPart* multipart = nullptr;
    bool unreadable = false;
    std::visit(
        [&](const auto& body) {
            using Body = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<Body, ApiBody::Json>) {
                networkRequest.setRawHeader("Content-Type", "application/json");
                payload = body.text;
            } else if constexpr (std::is_same_v<Body, ApiBody::Raw>) {
                networkRequest.setRawHeader("Content-Type", body.contentType);
                payload = body.data;
            } else if constexpr (std::is_same_v<Body, ApiBody::Multipart>) {
                multipart = multipartOf(body);
                unreadable = multipart == nullptr;
            }
        },
        request.body.content());
    if (unreadable) {
        // A file gone or locked since it was chosen: nothing is sent, and the caller's failure
        // path reports it.
        QTimer::singleShot(0, this, [guard, done = std::move(done)] {
            if (guard) {
                ApiResult failed;
                failed.transportError = NetworkErrorText::uploadUnreadable();
                done(failed);
            }
        });
        return;
    }
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(name, value);
    }

    QNetworkReply* reply = nullptr;
    if (multipart) {
        reply = m_network->sendCustomRequest(networkRequest, request.method, multipart);
        multipart->setParent(reply);
    } else if (request.method == "GET") {
        reply = m_network->get(networkRequest);
    } else {
        reply = m_network->sendCustomRequest(networkRequest, request.method, payload);
    }
    const auto timedOut = watchIdle(reply, m_transferTimeout);
    if (const std::shared_ptr<TransferControl> transfer = request.transfer) {
        QPointer<QNetworkReply> inFlight(reply);
        transfer->setAbort([inFlight] {
            if (inFlight) {
                inFlight->abort();
            }
        });
        const auto progress = [transfer](qint64 done, qint64 total) {
            if (transfer->progress) {
                transfer->progress(done, total);
            }
        };
        if (multipart || !payload.isEmpty()) {
            connect(reply, &QNetworkReply::uploadProgress, reply, progress);
        } else {
            connect(reply, &QNetworkReply::downloadProgress, reply, progress);
        }
    }
    std::shared_ptr<Streaming> streaming;
    if (request.bodySink) {
        streaming = std::make_shared<Streaming>(Streaming{request.bodySink, {}, false});
        connect(reply, &QNetworkReply::readyRead, reply,
                [reply, streaming] { streaming->drain(reply); });
    }
    connect(reply, &QNetworkReply::finished, reply,
            [reply, guard, streaming, timedOut, answer = request.answer,
             offThreadBytes = m_offThreadJsonBytes, done = std::move(done)] {
                reply->deleteLater();
                if (!guard) {
                    return;
                }
                ApiResult result;
                if (!streaming) {
                    result = answerOf(reply, nullptr);
                } else {
                    streaming->drain(reply);
                    result = answerOf(reply, &streaming->errorBody);
                    if (streaming->refused) {
                        result = ApiResult();
                        result.transportError = NetworkErrorText::answerNotKept();
                    }
                }
                if (*timedOut && !result.hasAnswer()) {
                    result.transportError = NetworkErrorText::of(QNetworkReply::TimeoutError);
                }
                if (answer != AnswerType::Json) {
                    done(result);
                } else if (result.body.size() > offThreadBytes) {
                    runOffThread(
                        guard.data(),
                        [result = std::move(result)]() mutable {
                            readJson(result);
                            return result;
                        },
                        [done = std::move(done)](const ApiResult& read) { done(read); });
                } else {
                    readJson(result);
                    done(result);
                }
            });
}

ApiResult ApiTransport::answerOf(QNetworkReply* reply, const QByteArray* readBody) {
    ApiResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = readBody ? *readBody : reply->readAll();
    result.headers = reply->rawHeaderPairs();
    if (result.ok() && reply->error() != QNetworkReply::NoError) {
        // A success that did not arrive whole (connection lost, cut short, stalled) is no answer:
        // a truncated body must never pass for the real one.
        result.status = 0;
    }
    if (!result.hasAnswer()) {
        // Our own sentence, not Qt's text: that one is English and may quote the address.
        result.transportError = NetworkErrorText::of(reply->error());
    }
    return result;
}

void ApiTransport::readJson(ApiResult& result) {
    result.json = jsonOfBody(result.body);
}

} // namespace veltan::session
