#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <variant>

namespace veltan::session {

class TransferControl;

// One part of a multipart/form-data body. A part with a file name is sent as a file with that
// name and content type; one without is a plain text field.
struct MultipartPart {
    QByteArray name;
    QByteArray data;
    QString fileName;       // empty: a text field
    QByteArray contentType; // for files; empty means application/octet-stream
    // When set, the part's bytes are read from this local file while the request is sent (and
    // `data` is not used), so a large upload never sits in memory whole.
    QString sourcePath;
};

// What a request carries: nothing, JSON, multipart form data or raw bytes of a given type.
class ApiBody {
public:
    struct Json {
        QByteArray text;
    };
    struct Multipart {
        QList<MultipartPart> parts;
    };
    struct Raw {
        QByteArray data;
        QByteArray contentType;
    };

    ApiBody() = default;
    static ApiBody json(const QJsonValue& value);
    static ApiBody multipart(QList<MultipartPart> parts);
    static ApiBody raw(QByteArray data, QByteArray contentType);

    const std::variant<std::monostate, Json, Multipart, Raw>& content() const { return m_content; }

private:
    std::variant<std::monostate, Json, Multipart, Raw> m_content;
};

// How the caller wants the answer: parsed as JSON (the default) or as the raw bytes (downloads).
// The raw body and the headers are always there either way.
enum class AnswerType { Json, Bytes };

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// A request relative to the portal API base address.
struct ApiRequest {
    ApiRequest() = default;
    ApiRequest(QByteArray method, QString path, ApiBody body = {})
        : method(std::move(method)), path(std::move(path)), body(std::move(body)) {}

    QByteArray method = "GET";
    QString path;
    QUrlQuery query;
    ApiBody body;
    RawHeaders headers; // per request; an "Authorization" given here is replaced by the client's
    AnswerType answer = AnswerType::Json;
    // For bodies too big to hold: a successful answer's body goes here piece by piece as it
    // arrives, not into ApiResult::body. Returning false gives the request up (no answer).
    std::function<bool(QByteArrayView)> bodySink;
    // For long transfers: their progress, and a way to stop them (TransferControl.h).
    std::shared_ptr<TransferControl> transfer;
};

// The outcome of one request: an answer of any status, or no answer at all (status 0).
struct ApiResult {
    int status = 0;
    QByteArray body;
    RawHeaders headers;
    // The parsed body for JSON answers (also of failures, for their `message`); undefined when the
    // caller asked for bytes or the body is no JSON.
    QJsonValue json = QJsonValue(QJsonValue::Undefined);
    // Why there was no answer, as a short Russian sentence (NetworkErrorText); screens whose
    // failure message names the transport's reason show it.
    QString transportError;

    bool hasAnswer() const { return status > 0; }
    // A status in the 200 range; everything else is a failure.
    bool ok() const { return status >= 200 && status < 300; }
    // The answer header `name` (any case), empty when absent.
    QByteArray header(QByteArrayView name) const;
    // The `message` text of a JSON error body, or `fallback` when there is none.
    QString message(const QString& fallback) const;
};

using ApiCallback = std::function<void(const ApiResult&)>;

// What happens, after a refused session could not be renewed, to the user of a request: the
// screen-data kind tells them to sign in again and shows the sign-in page; the change kind shows
// the sign-in page without a message. The kind is fixed when the shared client is created.
enum class UnauthorizedAction { None, ScreenData, Change };

} // namespace veltan::session
