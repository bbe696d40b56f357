#include "DateFormats.h"

#include "PortalDateTime.h"

namespace veltan::ui {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// CLDR writes the year as it is, without padding; before year 1 the year of the era (1 BC is 1).
QString yearOf(const QDate& date) {
    return QString::number(date.year() > 0 ? date.year() : -date.year());
}

} // namespace

DateFormats::DateFormats(QTimeZone localZone) : m_localZone(std::move(localZone)) {}

QString DateFormats::today(const QDateTime& now) const {
    QString text = write(Kind::Today, now);
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

QString DateFormats::numericDate(const QString& portalDateTime) const {
    return writePortal(Kind::Numeric, portalDateTime);
}

QString DateFormats::longDate(const QString& portalDateTime) const {
    return writePortal(Kind::Long, portalDateTime);
}

QString DateFormats::dateAndTime(const QString& portalDateTime) const {
    return writePortal(Kind::DateAndTime, portalDateTime);
}

// The texts of CLDR's ru skeletons yMMMMEEEEd, yMd, yMMMMd and yMMMMdHHmm, every space a plain
// one (CLDR puts a narrow no-break space before "г."): our screens let the layout decide where
// lines break, so the same date reads the same everywhere.
QString DateFormats::write(Kind kind, const QDateTime& moment) const {
    if (!moment.isValid()) {
        return {};
    }
    const QDateTime local = moment.toTimeZone(m_localZone);
    const QDate date = local.date();
    if (kind == Kind::Numeric) {
        return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' + yearOf(date);
    }
    // The month in the form that follows a day number ("марта", not "март").
    QString text = QString::number(date.day()) + u' ' +
                   m_russian.monthName(date.month(), QLocale::LongFormat) + u' ' + yearOf(date) +
                   QStringLiteral(" г.");
    switch (kind) {
    case Kind::Today:
        return m_russian.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
               text;
    case Kind::DateAndTime:
        return text + QStringLiteral(" в ") + twoDigits(local.time().hour()) + u':' +
               twoDigits(local.time().minute());
    case Kind::Numeric:
    case Kind::Long:
        break;
    }
    return text;
}

QString DateFormats::writePortal(Kind kind, const QString& portalDateTime) const {
    const std::optional<QDateTime> moment = parsePortalDateTime(portalDateTime, m_localZone);
    return moment ? write(kind, *moment) : QString();
}

} // namespace veltan::ui
