#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace veltan::session {

// How the client reads the portal's JSON values, in one place for every screen.

// A portal value as text: a text as it is, a number by its digits (identifiers come either way:
// the number 7 and the text "7" are the same id); anything else is empty.
QString portalText(const QJsonValue& value);

// A portal number as text, as `portalText` gives it.
QString portalNumberText(double number);

// An answer body as JSON: its object or array, undefined when it holds neither.
QJsonValue jsonOfBody(const QByteArray& body);

// A count as a tile shows it: the number, or "0" when it is missing or no number.
QString portalCountText(const QJsonValue& value);

} // namespace veltan::session
