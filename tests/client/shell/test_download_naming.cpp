/*
 * Pins down how a requested download name becomes a bare file name, and how a number is added when
 * that name is taken. The length tests count UTF-8 bytes, not characters, because the limit of 255
 * applies to the encoded name. Numbering has to respect the same limit, so it may shorten a name
 * that already fills it.
 */
#include "DownloadNaming.h"

#include <gtest/gtest.h>

using veltan::shell::numberedName;
using veltan::shell::safeDownloadName;

struct NameCase {
    const char* requested;
    const char* expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.requested;
}

class SafeDownloadName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeDownloadName, KeepsOnlyABareNameInsideTheFolder) {
    EXPECT_EQ(safeDownloadName(QString::fromUtf8(GetParam().requested)),
              QString::fromUtf8(GetParam().expected));
}

// Both slash kinds separate folders and only the last part survives; a name left empty becomes
// "download". Control characters vanish, while a colon or any of ?<>|*" turns into one underscore
// each. CON and nul are Windows device names, reserved with an extension too, hence the prefix.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeDownloadName,
    ::testing::Values(
        NameCase{"отчёт 2025.pdf", "отчёт 2025.pdf"}, NameCase{"../../etc/passwd", "passwd"},
        NameCase{"..\\..\\Windows\\system.ini", "system.ini"},
        NameCase{"/absolute/path/card.vcf", "card.vcf"}, NameCase{"C:evil.txt", "C_evil.txt"},
        NameCase{"C:\\x\\y.txt", "y.txt"}, NameCase{"..", "download"}, NameCase{".", "download"},
        NameCase{"", "download"}, NameCase{"dir/", "download"}, NameCase{"a\tb\nc.txt", "abc.txt"},
        NameCase{"what?<>|*\".txt", "what______.txt"}, NameCase{"trailing. . .", "trailing"},
        NameCase{"  spaced.txt", "spaced.txt"}, NameCase{"CON", "_CON"},
        NameCase{"nul.txt", "_nul.txt"}, NameCase{".hidden", ".hidden"}));

// The letter takes 2 bytes, so the name starts at 605 bytes. With 5 kept for ".docx", 250 remain,
// room for 125 letters.
TEST(SafeDownloadNameLength, CapsAt255BytesAndKeepsTheExtension) {
    const QString longCyrillic = QString(300, QChar(0x0436)) + QStringLiteral(".docx");
    const QString name = safeDownloadName(longCyrillic);
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(QStringLiteral(".docx")));
    EXPECT_TRUE(name.startsWith(QChar(0x0436)));
}

// Each emoji is 4 bytes and two UTF-16 units. At most 63 fit into 255 bytes, and an odd size would
// mean half a pair was left.
TEST(SafeDownloadNameLength, NeverSplitsASurrogatePair) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString name = safeDownloadName(emoji.repeated(100));
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_FALSE(name.back().isHighSurrogate());
    EXPECT_EQ(name.size() % 2, 0);
}

TEST(NumberedName, PutsTheNumberBeforeTheExtension) {
    EXPECT_EQ(numberedName(QStringLiteral("card.vcf"), 0), QStringLiteral("card.vcf"));
    EXPECT_EQ(numberedName(QStringLiteral("card.vcf"), 2), QStringLiteral("card (2).vcf"));
    EXPECT_EQ(numberedName(QStringLiteral("README"), 1), QStringLiteral("README (1)"));
    // A leading dot does not start an extension, so the number goes to the end.
    EXPECT_EQ(numberedName(QStringLiteral(".hidden"), 1), QStringLiteral(".hidden (1)"));
}

TEST(NumberedName, KeepsTheNumberWhenTheNameIsAtTheLengthLimit) {
    const QString full = safeDownloadName(QString(251, QLatin1Char('a')) + QStringLiteral(".txt"));
    ASSERT_EQ(full.toUtf8().size(), 255);
    // " (7)" needs 4 more bytes, so the 251 letters must shrink to 247 or fewer.
    const QString numbered = numberedName(full, 7);
    EXPECT_LE(numbered.toUtf8().size(), 255);
    EXPECT_TRUE(numbered.endsWith(QStringLiteral(" (7).txt")));
}

TEST(SafeDownloadNameLength, ACutNeverEndsInADotOrSpace) {
    // No extension is kept (it is too long to be one), so the cut falls inside the name.
    const QString tail = QString(100, QLatin1Char('b'));
    // The cut at 255 bytes leaves 254 letters and the dot, which is then trimmed.
    EXPECT_EQ(safeDownloadName(QString(254, QLatin1Char('a')) + u'.' + tail),
              QString(254, QLatin1Char('a')));
    EXPECT_EQ(safeDownloadName(QString(254, QLatin1Char('a')) + u' ' + tail),
              QString(254, QLatin1Char('a')));
    // After the cut only dots are left; trimming empties the name, so the fallback applies.
    EXPECT_EQ(safeDownloadName(QString(300, QLatin1Char('.')) + tail), QStringLiteral("download"));
}
