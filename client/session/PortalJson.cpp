#include "PortalJson.h"

#include <cmath>

namespace {

// Whole numbers without a decimal point or exponent, as far as a double holds them exactly.
QString numberText(double number) {
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    if (std::trunc(number) == number && std::abs(number) <= exactLimit) {
        return QString::number(static_cast<qint64>(number));
    }
    return QString::number(number, 'g', 17);
}

} // namespace

QString portalText(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    return value.isDouble() ? numberText(value.toDouble()) : QString();
}

QString portalCountText(const QJsonValue& value) {
    return value.isDouble() ? numberText(value.toDouble()) : QStringLiteral("0");
}
