/*
 * Turns the portal's JSON values into text and parses answer bodies; unusable input gives an empty
 * text, "0" or undefined instead of an error.
 */
#include "PortalJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace veltan::session {

// Whole numbers without a decimal point or exponent, as far as a double holds them exactly.
QString portalNumberText(double number) {
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    // NaN fails the first test and infinity the second, so the cast only meets values qint64 can
    // hold: 7.0 gives "7".
    if (std::trunc(number) == number && std::abs(number) <= exactLimit) {
        return QString::number(static_cast<qint64>(number));
    }
    // Seventeen significant digits tell any two doubles apart; 0.1 becomes "0.10000000000000001".
    return QString::number(number, 'g', 17);
}

QJsonValue jsonOfBody(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        return document.object();
    }
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(QJsonValue::Undefined);
}

QString portalText(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    return value.isDouble() ? portalNumberText(value.toDouble()) : QString();
}

QString portalCountText(const QJsonValue& value) {
    return value.isDouble() ? portalNumberText(value.toDouble()) : QStringLiteral("0");
}

} // namespace veltan::session
