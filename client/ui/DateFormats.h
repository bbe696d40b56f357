#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace veltan::ui {

// The four ways the workspace writes a date, by the Russian rules of CLDR, in the computer's
// local time zone (or the one given, so tests do not depend on where they run). Texts that are
// no date come out empty.
//
// The words come from Qt's own copy of CLDR (QLocale), which writes exactly what ICU's ru-RU
// patterns write (a test holds them side by side) without loading ICU's locale data, which would
// add megabytes to every screen that shows a date.
class DateFormats {
public:
    explicit DateFormats(QTimeZone localZone = QTimeZone::systemTimeZone());

    const QTimeZone& localZone() const { return m_localZone; }

    // "Среда, 5 марта 2025 г." — only ever for the current moment.
    QString today(const QDateTime& now) const;
    // "05.03.2025"
    QString numericDate(const QString& portalDateTime) const;
    // "5 марта 2025 г."
    QString longDate(const QString& portalDateTime) const;
    // "5 марта 2025 г. в 09:05"
    QString dateAndTime(const QString& portalDateTime) const;

private:
    enum class Kind { Today, Numeric, Long, DateAndTime };

    QString write(Kind kind, const QDateTime& moment) const;
    QString writePortal(Kind kind, const QString& portalDateTime) const;

    QTimeZone m_localZone;
    QLocale m_russian{QLocale::Russian, QLocale::Russia};
};

} // namespace veltan::ui
