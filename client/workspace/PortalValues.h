#pragma once

#include <QJsonValue>
#include <QString>

// Portal identifiers are handled as text, whether the portal sends them as text or as numbers;
// anything else is no identifier (empty).
QString portalIdentifier(const QJsonValue& value);

// A count as a tile shows it: the number, or "0" when it is missing or no number.
QString portalCountText(const QJsonValue& value);
