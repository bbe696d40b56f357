/*
 * Chooses the text for a failed download from one of two sources: the portal's answer, or the
 * system error number of a failed write.
 */
#include "DownloadErrorText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>

using namespace veltan::session;

namespace veltan::files {

QString downloadErrorText(const ApiResult& result) {
    if (!result.hasAnswer()) {
        return downloadFailedText;
    }
    // A body that is not a JSON object yields an empty object here, and a field that is missing or
    // no string reads as empty, so both end in the general text.
    const QJsonObject body = QJsonDocument::fromJson(result.body).object();
    for (const QLatin1String field : {QLatin1String("message"), QLatin1String("error")}) {
        const QString text = body.value(field).toString();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return downloadFailedText;
}

QString writeFailureText(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return diskFullText;
    case EACCES:
    case EPERM:
    case EROFS:
        return downloadsRefusedText;
    default:
        return downloadFailedText;
    }
}

} // namespace veltan::files
