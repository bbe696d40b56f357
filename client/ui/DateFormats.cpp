#include "DateFormats.h"

#include "PortalDateTime.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

// ICU works out the Russian words; the time-zone arithmetic stays with Qt so that the zone can be
// any QTimeZone. The formatter therefore only ever sees wall-clock fields, presented as UTC.
std::unique_ptr<icu::DateFormat> russianFormat(const char* skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton(
        icu::UnicodeString(skeleton, -1, US_INV), icu::Locale("ru", "RU"), status));
    if (U_FAILURE(status) || !format) {
        return nullptr;
    }
    format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    return format;
}

UDate wallClockAsUtc(const QDateTime& local) {
    return static_cast<UDate>(
        QDateTime(local.date(), local.time(), QTimeZone::utc()).toMSecsSinceEpoch());
}

// CLDR joins some words with no-break spaces (since CLDR 42 a narrow one, U+202F, before
// "г."), to keep them on one line. Our screens write every one of these texts with plain spaces
// and let the layout decide where lines break, so the same date reads the same everywhere.
QString withPlainSpaces(const icu::UnicodeString& text) {
    QString plain(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    for (QChar& character : plain) {
        if (character.category() == QChar::Separator_Space) {
            character = QLatin1Char(' ');
        }
    }
    return plain;
}

} // namespace

struct DateFormats::Patterns {
    std::unique_ptr<icu::DateFormat> today = russianFormat("yMMMMEEEEd");
    std::unique_ptr<icu::DateFormat> numeric = russianFormat("yMd");
    std::unique_ptr<icu::DateFormat> longDate = russianFormat("yMMMMd");
    std::unique_ptr<icu::DateFormat> dateAndTime = russianFormat("yMMMMdHHmm");

    const icu::DateFormat* get(Kind kind) const {
        switch (kind) {
        case Kind::Today:
            return today.get();
        case Kind::Numeric:
            return numeric.get();
        case Kind::Long:
            return longDate.get();
        case Kind::DateAndTime:
            return dateAndTime.get();
        }
        return nullptr;
    }
};

DateFormats::DateFormats(QTimeZone localZone)
    : m_localZone(std::move(localZone)), m_patterns(std::make_unique<Patterns>()) {}

DateFormats::~DateFormats() = default;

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

QString DateFormats::write(Kind kind, const QDateTime& moment) const {
    const icu::DateFormat* format = m_patterns->get(kind);
    if (!format || !moment.isValid()) {
        return {};
    }
    icu::UnicodeString text;
    format->format(wallClockAsUtc(moment.toTimeZone(m_localZone)), text);
    return withPlainSpaces(text);
}

QString DateFormats::writePortal(Kind kind, const QString& portalDateTime) const {
    const std::optional<QDateTime> moment = parsePortalDateTime(portalDateTime, m_localZone);
    return moment ? write(kind, *moment) : QString();
}
