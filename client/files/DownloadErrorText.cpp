#include "DownloadErrorText.h"

#include <QJsonDocument>
#include <QJsonObject>

QString downloadErrorText(const ApiResult& result) {
    if (!result.hasAnswer()) {
        return downloadFailedText;
    }
    const QJsonObject body = QJsonDocument::fromJson(result.body).object();
    for (const QLatin1String field : {QLatin1String("message"), QLatin1String("error")}) {
        const QString text = body.value(field).toString();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return downloadFailedText;
}
