/*
 * Reads a date-time text in two stages: a pattern checks its shape and splits it into groups, then
 * Qt's date, time and zone types check the values. What the text leaves out decides the zone of
 * the result, and a failure at either stage gives no value.
 */
#include "PortalDateTime.h"

#include <QRegularExpression>

namespace veltan::ui {

namespace {

// Group 1 to 3 are the date, 4 to 7 hour, minute, second and fraction, 8 the zone. The callers use
// these numbers, so a new capturing group would shift them. Seconds, fraction and zone are
// optional, but a zone needs a time before it.
const QRegularExpression& isoPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2}))"
        R"((?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?(Z|z|[+-]\d{2}:?\d{2})?)?$)"));
    return pattern;
}

// A group that took no part gives an empty text and so 0: the seconds of "10:30" are 0.
int capturedInt(const QRegularExpressionMatch& match, int group) {
    return match.captured(group).toInt();
}

// Only the first three fraction digits matter; ".5" is half a second, not 5 ms.
int milliseconds(const QString& fraction) {
    // "5" is padded to "500" and "123456" is cut to "123"; digits beyond the third are dropped,
    // not rounded.
    return fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
}

// Seconds east of UTC: "+05:30" gives 5 * 3600 + 30 * 60 = 19800, and "-0330" gives -12600. The
// pattern has already ensured a sign and four digits.
std::optional<int> offsetSeconds(const QString& zone) {
    if (zone.compare(u"Z", Qt::CaseInsensitive) == 0) {
        return 0;
    }
    const QString digits = QString(zone.mid(1)).remove(u':');
    const int hours = digits.left(2).toInt();
    const int minutes = digits.mid(2).toInt();
    if (hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    const int seconds = hours * 3600 + minutes * 60;
    return zone.startsWith(u'-') ? -seconds : seconds;
}

} // namespace

std::optional<QDateTime> parsePortalDateTime(const QString& text, const QTimeZone& localZone) {
    const QRegularExpressionMatch match = isoPattern().match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(capturedInt(match, 1), capturedInt(match, 2), capturedInt(match, 3));
    // The pattern lets 2024-02-30 through; the calendar check here stops it.
    if (!date.isValid()) {
        return std::nullopt;
    }
    if (!match.hasCaptured(4)) {
        return QDateTime(date, QTime(0, 0), QTimeZone::utc());
    }
    const QTime time(capturedInt(match, 4), capturedInt(match, 5), capturedInt(match, 6),
                     milliseconds(match.captured(7)));
    // Likewise for values such as 24:00 or a second of 60.
    if (!time.isValid()) {
        return std::nullopt;
    }
    if (!match.hasCaptured(8)) {
        const QDateTime local(date, time, localZone);
        return local.isValid() ? std::optional(local) : std::nullopt;
    }
    const std::optional<int> offset = offsetSeconds(match.captured(8));
    if (!offset) {
        return std::nullopt;
    }
    // Qt knows no offset beyond 14 hours: such a moment is no date either.
    const QDateTime moment(date, time, QTimeZone(*offset));
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}

} // namespace veltan::ui
