/*
 * Packs a portal address and its refresh token into one compact JSON text and reads it back by the
 * same two field names.
 */
#include "RememberedLogin.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace veltan::session {

namespace {

const QString portalUrlField = QStringLiteral("portalUrl");
const QString refreshTokenField = QStringLiteral("refreshToken");

} // namespace

QString encodeRememberedLogin(const RememberedLogin& login) {
    const QJsonObject object{{portalUrlField, login.portalUrl},
                             {refreshTokenField, login.refreshToken}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<RememberedLogin> decodeRememberedLogin(const QString& secret) {
    // Text that is not JSON, or not an object at its top, gives an empty object here; both lookups
    // are then undefined and the check below rejects the entry.
    const QJsonObject object = QJsonDocument::fromJson(secret.toUtf8()).object();
    const QJsonValue portalUrl = object.value(portalUrlField);
    const QJsonValue refreshToken = object.value(refreshTokenField);
    if (!portalUrl.isString() || !refreshToken.isString()) {
        return std::nullopt;
    }
    return RememberedLogin{portalUrl.toString(), refreshToken.toString()};
}

} // namespace veltan::session
