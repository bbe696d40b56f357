/*
 * Runs cutForDisplay over a table of texts and limits counted in UTF-16 units, then checks that a
 * text short enough to show whole comes back without a copy. The table puts the limit before, at
 * and past the end of the text, and on and inside a surrogate pair.
 */
#include "DisplayCut.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace veltan::ui;

namespace {

const QString smile = QString::fromUcs4(U"\U0001F600"); // two UTF-16 units

struct CutCase {
    const char* name;
    QString text;
    qsizetype limit;
    QString shown;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class Cut : public testing::TestWithParam<CutCase> {};

TEST_P(Cut, KeepsAtMostTheLimitAndNeverHalfACharacter) {
    // "a", smile and "b" take four units: a limit of 3 keeps the pair, while 2 would split it and
    // so leaves "a".
    EXPECT_EQ(cutForDisplay(GetParam().text, GetParam().limit), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cut,
    testing::Values(CutCase{"Empty", QString(), 3, QString()},
                    CutCase{"Shorter", QStringLiteral("Анна"), 5, QStringLiteral("Анна")},
                    CutCase{"Exact", QStringLiteral("Анна"), 4, QStringLiteral("Анна")},
                    CutCase{"Longer", QStringLiteral("Анна Петрова"), 4, QStringLiteral("Анна")},
                    CutCase{"PairInside", u'a' + smile + u'b', 3, u'a' + smile},
                    CutCase{"PairAcrossTheLimit", u'a' + smile + u'b', 2, QStringLiteral("a")},
                    CutCase{"LonePairHalf", QStringLiteral("ab") + smile.at(0), 2,
                            QStringLiteral("ab")},
                    CutCase{"ZeroLimit", QStringLiteral("abc"), 0, QString()},
                    CutCase{"MillionsOfCharacters", QString(5'000'000, u'я'), oneLineChars,
                            QString(oneLineChars, u'я')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cut, ShortTextIsNotCopied) {
    const QString text = QString::fromUtf8("Анна Петрова");
    // isSharedWith compares buffers, so an equal but separate copy would fail here.
    EXPECT_TRUE(cutForDisplay(text, oneLineChars).isSharedWith(text));
}

} // namespace
