/*
 * Checks which titles pass validateTitle, first as plain strings from a table and then through the
 * TitleRules object that takes a QVariant. The table covers both ends of the length range and
 * characters just inside and outside the allowed sets.
 */
#include "TitleRules.h"

#include <gtest/gtest.h>

using namespace veltan::ui;

namespace {

struct TitleCase {
    const char* name;
    QString value;
    bool valid;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class TitleRule : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleRule, AcceptsOnlyTheAllowedCharactersAndLengths) {
    // The title is added to the failure message because the case name alone does not show it.
    EXPECT_EQ(validateTitle(GetParam().value), GetParam().valid) << GetParam().value.toStdString();
}

// Used whole as one title, so a single refused sign fails the case.
const QString allowedSigns = QStringLiteral(".,!?_-");

// "mixed200" repeats five characters 40 times to reach exactly 200. Titles are not trimmed first,
// as three spaces pass. The letter ё needs its own cases because Unicode puts it outside the а to
// я range, with Ё likewise outside А to Я.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleRule,
    testing::Values(TitleCase{"empty", QString(), false},
                    TitleCase{"chars201", QString(201, QLatin1Char('a')), false},
                    TitleCase{"chars200", QString(200, QLatin1Char('a')), true},
                    TitleCase{"mixed200", QStringLiteral("Я z9.").repeated(40), true},
                    TitleCase{"onlySpaces", QStringLiteral("   "), true},
                    TitleCase{"smallYo", QStringLiteral("ёж"), false},
                    TitleCase{"capitalYo", QStringLiteral("Ёлка"), false},
                    TitleCase{"yoInsideValid", QStringLiteral("Новый год и ёлка"), false},
                    TitleCase{"semicolon", QStringLiteral("Отдел; продаж"), false},
                    TitleCase{"doubleQuote", QStringLiteral("Проект \"Север\""), false},
                    TitleCase{"singleQuote", QStringLiteral("It's"), false},
                    TitleCase{"guillemets", QStringLiteral("«Север»"), false},
                    TitleCase{"russianRangeEnds", QStringLiteral("АаЯяЖж"), true},
                    TitleCase{"latinAndDigits", QStringLiteral("Release 2024 Q1"), true},
                    TitleCase{"allSigns", allowedSigns, true},
                    TitleCase{"otherSigns", QStringLiteral("a:b"), false},
                    TitleCase{"tabsAndLineBreaks", QStringLiteral("a\tb\nc\r\nd"), true},
                    TitleCase{"unicodeSpaces", QStringLiteral("a\u00A0b\u2003c\u3000d"), true},
                    TitleCase{"otherCyrillic", QStringLiteral("Київ"), false},
                    TitleCase{"latinAccent", QStringLiteral("Café"), false},
                    TitleCase{"emoji", QStringLiteral("Новость 🎉"), false}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(TitleRuleFromQml, OnlyTextCanPass) {
    TitleRules rules;
    EXPECT_TRUE(rules.validateTitle(QVariant(QStringLiteral("Новости"))));
    // As text, 12345 would be a valid title, so it is the type that is refused here, not the
    // content.
    EXPECT_FALSE(rules.validateTitle(QVariant(12345)));
    EXPECT_FALSE(rules.validateTitle(QVariant()));
}

} // namespace
