#include "SignInAnswer.h"

#include <QJsonObject>

namespace {

// Portal identifiers are handled as text, whether the portal sends them as numbers or texts.
QString textOf(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 17);
    }
    return {};
}

} // namespace

std::optional<SessionValues> sessionValuesFromAnswer(const QJsonValue& answer) {
    const QJsonObject object = answer.toObject();
    const QJsonValue user = object.value(QLatin1String("user"));
    SessionValues values{
        .id = textOf(user[QLatin1String("id")]),
        .profileId = textOf(user[QLatin1String("profile")][QLatin1String("id")]),
        .email = textOf(user[QLatin1String("email")]),
        .role = textOf(user[QLatin1String("role")]),
        .fullName = textOf(user[QLatin1String("profile")][QLatin1String("fullName")]),
        .accessToken = textOf(object.value(QLatin1String("access_token"))),
        .refreshToken = textOf(object.value(QLatin1String("refresh_token"))),
    };
    if (!user.isObject() || values.id.isEmpty() || values.accessToken.isEmpty() ||
        values.refreshToken.isEmpty()) {
        return std::nullopt;
    }
    return values;
}
