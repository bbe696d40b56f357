/*
 * Picks the session values out of a sign-in answer and refuses one that could not carry a session.
 */
#include "SignInAnswer.h"

#include "PortalJson.h"

#include <QJsonObject>

namespace veltan::session {

std::optional<SessionValues> sessionValuesFromAnswer(const QJsonValue& answer) {
    const QJsonObject object = answer.toObject();
    const QJsonValue user = object.value(QLatin1String("user"));
    // Indexing a JSON value that is not an object gives undefined, so a missing user or profile
    // can be read through before the check below.
    SessionValues values{
        .id = portalText(user[QLatin1String("id")]),
        .profileId = portalText(user[QLatin1String("profile")][QLatin1String("id")]),
        .email = portalText(user[QLatin1String("email")]),
        .role = portalText(user[QLatin1String("role")]),
        .fullName = portalText(user[QLatin1String("profile")][QLatin1String("fullName")]),
        .accessToken = portalText(object.value(QLatin1String("access_token"))),
        .refreshToken = portalText(object.value(QLatin1String("refresh_token"))),
    };
    // Email, role, full name and profile id are not required here: an account lacking them can
    // still sign in.
    if (!user.isObject() || values.id.isEmpty() || values.accessToken.isEmpty() ||
        values.refreshToken.isEmpty()) {
        return std::nullopt;
    }
    return values;
}

} // namespace veltan::session
