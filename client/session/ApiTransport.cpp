#include "ApiTransport.h"

#include "AccessLog.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

// As browsers write form-data names: UTF-8, with quotes and line breaks percent-encoded, so a
// file name can never break out of its header.
QByteArray quotedFormValue(const QByteArray& utf8) {
    QByteArray quoted = utf8;
    quoted.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + quoted + '"';
}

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
        httpPart.setBody(part.data);
        multipart->append(httpPart);
    }
    return multipart;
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
                refused.transportError = QStringLiteral("not an http(s) address");
                done(refused);
            }
        });
        return;
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setTransferTimeout(int(m_transferTimeout.count()));
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                                QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                QNetworkRequest::Manual);
    QByteArray payload;
    QHttpMultiPart* multipart = nullptr;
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
            }
        },
        request.body.content());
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
    connect(reply, &QNetworkReply::finished, reply,
            [reply, guard, answer = request.answer, done = std::move(done)] {
                reply->deleteLater();
                if (guard) {
                    done(judge(reply, answer));
                }
            });
}

ApiResult ApiTransport::judge(QNetworkReply* reply, AnswerType answer) {
    ApiResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    if (!result.hasAnswer()) {
        // The error's name, not its text: the text may quote the address.
        result.transportError = QString::fromLatin1(
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    }
    if (answer == AnswerType::Json) {
        const QJsonDocument document = QJsonDocument::fromJson(result.body);
        if (document.isObject()) {
            result.json = document.object();
        } else if (document.isArray()) {
            result.json = document.array();
        }
    }
    return result;
}
