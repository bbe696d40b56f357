#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <memory>

// The four ways the workspace writes a date, by the Russian rules of CLDR, in the computer's
// local time zone (or the one given, so tests do not depend on where they run). Texts that are
// no date come out empty.
class DateFormats {
public:
    explicit DateFormats(QTimeZone localZone = QTimeZone::systemTimeZone());
    ~DateFormats();
    DateFormats(const DateFormats&) = delete;
    DateFormats& operator=(const DateFormats&) = delete;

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
    struct Patterns;
    enum class Kind { Today, Numeric, Long, DateAndTime };

    QString write(Kind kind, const QDateTime& moment) const;
    QString writePortal(Kind kind, const QString& portalDateTime) const;

    QTimeZone m_localZone;
    std::unique_ptr<Patterns> m_patterns;
};
