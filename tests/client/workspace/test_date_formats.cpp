#include "DateFormats.h"

#include <gtest/gtest.h>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

using namespace veltan::ui;

namespace {

// Every space is a plain U+0020, also the one before "г." where ICU 72 writes U+202F.
struct DateCase {
    const char* zone;
    const char* portal;
    const char* numeric;
    const char* longDate;
    const char* dateAndTime;
};

void PrintTo(const DateCase& row, std::ostream* out) {
    *out << row.portal << " in " << row.zone;
}

class PortalDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(PortalDates, AreWrittenInTheLocalZoneByRussianRules) {
    const DateCase& row = GetParam();
    const DateFormats formats{QTimeZone(row.zone)};
    const QString portal = QString::fromUtf8(row.portal);
    EXPECT_EQ(formats.numericDate(portal), QString::fromUtf8(row.numeric));
    EXPECT_EQ(formats.longDate(portal), QString::fromUtf8(row.longDate));
    EXPECT_EQ(formats.dateAndTime(portal), QString::fromUtf8(row.dateAndTime));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortalDates,
    ::testing::Values(
        DateCase{"Europe/Moscow", "2025-03-05T09:05:00+03:00", "05.03.2025", "5 марта 2025 г.",
                 "5 марта 2025 г. в 09:05"},
        DateCase{"Europe/Moscow", "2025-03-05T06:05:00Z", "05.03.2025", "5 марта 2025 г.",
                 "5 марта 2025 г. в 09:05"},
        DateCase{"Europe/Moscow", "2025-03-05T06:05:59.999Z", "05.03.2025", "5 марта 2025 г.",
                 "5 марта 2025 г. в 09:05"},
        DateCase{"Europe/Moscow", "2025-03-05T21:30:00-0300", "06.03.2025", "6 марта 2025 г.",
                 "6 марта 2025 г. в 03:30"},
        // Without an offset the text already is local time, whatever the zone.
        DateCase{"Europe/Moscow", "2025-03-05T09:05:00", "05.03.2025", "5 марта 2025 г.",
                 "5 марта 2025 г. в 09:05"},
        DateCase{"America/New_York", "2025-03-05T09:05", "05.03.2025", "5 марта 2025 г.",
                 "5 марта 2025 г. в 09:05"},
        // A date alone is midnight UTC, so west of Greenwich it is the evening before.
        DateCase{"Europe/Moscow", "2025-03-05", "05.03.2025", "5 марта 2025 г.",
                 "5 марта 2025 г. в 03:00"},
        DateCase{"America/New_York", "2025-03-05", "04.03.2025", "4 марта 2025 г.",
                 "4 марта 2025 г. в 19:00"},
        // Around midnight the local day differs from the UTC day, in both directions.
        DateCase{"Europe/Moscow", "2025-12-31T21:30:00Z", "01.01.2026", "1 января 2026 г.",
                 "1 января 2026 г. в 00:30"},
        DateCase{"America/New_York", "2025-03-05T00:00:00.000Z", "04.03.2025", "4 марта 2025 г.",
                 "4 марта 2025 г. в 19:00"},
        DateCase{"Asia/Tokyo", "2025-05-31T23:59:00+00:00", "01.06.2025", "1 июня 2025 г.",
                 "1 июня 2025 г. в 08:59"},
        // Summer time of the local zone applies to that date, not today's.
        DateCase{"America/New_York", "2025-07-01T03:00:00Z", "30.06.2025", "30 июня 2025 г.",
                 "30 июня 2025 г. в 23:00"},
        // No date at all.
        DateCase{"Europe/Moscow", "", "", "", ""}, DateCase{"Europe/Moscow", "вчера", "", "", ""},
        DateCase{"Europe/Moscow", "2025-02-30T10:00:00Z", "", "", ""},
        DateCase{"Europe/Moscow", "2025-03-05T24:30:00Z", "", "", ""},
        DateCase{"Europe/Moscow", "2025-03-05T10:00:00+25:00", "", "", ""}));

struct TodayCase {
    const char* zone;
    const char* instantUtc;
    const char* today;
};

void PrintTo(const TodayCase& row, std::ostream* out) {
    *out << row.instantUtc << " in " << row.zone;
}

class TodayLabel : public ::testing::TestWithParam<TodayCase> {};

TEST_P(TodayLabel, StartsWithTheCapitalisedWeekdayOfTheLocalDay) {
    const TodayCase& row = GetParam();
    const DateFormats formats{QTimeZone(row.zone)};
    const QDateTime now = QDateTime::fromString(QString::fromUtf8(row.instantUtc), Qt::ISODate);
    EXPECT_EQ(formats.today(now), QString::fromUtf8(row.today));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TodayLabel,
    ::testing::Values(TodayCase{"Europe/Moscow", "2025-03-05T06:05:00Z", "Среда, 5 марта 2025 г."},
                      TodayCase{"Europe/Moscow", "2025-03-04T22:00:00Z", "Среда, 5 марта 2025 г."},
                      TodayCase{"UTC", "2025-03-04T22:00:00Z", "Вторник, 4 марта 2025 г."},
                      TodayCase{"Europe/Moscow", "2025-01-05T12:00:00Z",
                                "Воскресенье, 5 января 2025 г."}));

// ICU's ru-RU patterns are the reference for the words: every month, every weekday, years far
// apart and the hours of the day come out as ICU writes them (with plain spaces, and the weekday
// capitalised). Only from 1583 on: before the Gregorian reform ICU counts days by the Julian
// calendar, Qt (and so the client) by the Gregorian one.
QString icuText(const char* skeleton, const QDateTime& utc) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton(
        icu::UnicodeString(skeleton, -1, US_INV), icu::Locale("ru", "RU"), status));
    if (U_FAILURE(status) || !format) {
        return QStringLiteral("(no ICU pattern)");
    }
    format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    icu::UnicodeString text;
    format->format(static_cast<UDate>(utc.toMSecsSinceEpoch()), text);
    QString plain(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    for (QChar& character : plain) {
        if (character.category() == QChar::Separator_Space) {
            character = QLatin1Char(' ');
        }
    }
    return plain;
}

TEST(DateWords, AreTheWordsOfIcuRuRu) {
    const DateFormats formats{QTimeZone::utc()};
    QList<QDateTime> moments;
    for (int month = 1; month <= 12; ++month) {
        moments.append(QDateTime(QDate(2025, month, month), QTime(month * 2 - 1, month * 5),
                                 QTimeZone::utc()));
    }
    for (const int year : {1583, 1999, 2024, 2100, 9999}) {
        for (int day = 1; day <= 7; ++day) {
            moments.append(QDateTime(QDate(year, 12, 24 + day), QTime(0, 0), QTimeZone::utc()));
        }
    }
    for (const QDateTime& moment : moments) {
        const QString portal = moment.toString(Qt::ISODate);
        SCOPED_TRACE(portal.toStdString());
        QString today = icuText("yMMMMEEEEd", moment);
        today[0] = today[0].toUpper();
        EXPECT_EQ(formats.today(moment), today);
        EXPECT_EQ(formats.numericDate(portal), icuText("yMd", moment));
        EXPECT_EQ(formats.longDate(portal), icuText("yMMMMd", moment));
        EXPECT_EQ(formats.dateAndTime(portal), icuText("yMMMMdHHmm", moment));
    }
}

} // namespace
