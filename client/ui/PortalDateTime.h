#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace veltan::ui {

// Reads a date-time as the portal sends it (ISO 8601) the way the screens always have: a zone
// offset or "Z" fixes the instant, a date and time without one is a wall-clock time in
// `localZone`, and a date alone is midnight UTC. Anything else is no date at all.
std::optional<QDateTime> parsePortalDateTime(const QString& text, const QTimeZone& localZone);

} // namespace veltan::ui
