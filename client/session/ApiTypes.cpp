/*
 * Fills the body variant of a request through one factory per kind of content, and lets callers
 * look up a header or an error text in a finished result.
 */
#include "ApiTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace veltan::session {

ApiBody ApiBody::json(const QJsonValue& value) {
    // A JSON document holds only an array or an object, so any other value, such as a number or
    // null, goes out as {}.
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    ApiBody body;
    body.m_content = Json{document.toJson(QJsonDocument::Compact)};
    return body;
}

ApiBody ApiBody::multipart(QList<MultipartPart> parts) {
    ApiBody body;
    body.m_content = Multipart{std::move(parts)};
    return body;
}

ApiBody ApiBody::raw(QByteArray data, QByteArray contentType) {
    ApiBody body;
    body.m_content = Raw{std::move(data), std::move(contentType)};
    return body;
}

QByteArray ApiResult::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString ApiResult::message(const QString& fallback) const {
    // The tree is undefined when the caller asked for bytes, so the body is parsed here on demand.
    // A body without a text under this key leads to the fallback.
    const QJsonValue parsed = json.isUndefined() ? QJsonDocument::fromJson(body).object() : json;
    const QString text = parsed[QLatin1String("message")].toString();
    return text.isEmpty() ? fallback : text;
}

} // namespace veltan::session
