/*
 * Checks the three input checks of the sign-in fields, which take a text and return whether it is
 * acceptable. The address and e-mail checks run over tables of texts with the expected verdict,
 * and the password check tries lengths on both sides of its limit. No state is shared, so rows can
 * be added or reordered freely.
 */
#include "FieldChecks.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace veltan::session;

namespace {

struct Case {
    const char* text;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.text << "\" " << (c.valid ? "valid" : "invalid");
}

class UrlCheck : public testing::TestWithParam<Case> {};

TEST_P(UrlCheck, Decides) {
    EXPECT_EQ(validateUrl(QString::fromUtf8(GetParam().text)), GetParam().valid) << GetParam().text;
}

// The rule is permissive by design: "ftp" or "http" alone is a host, so "ftp://x" and
// "http://" followed by any non-space text pass as host + ":" + path.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlCheck,
    testing::Values(Case{"http://portal.veltan.ru", true}, Case{"https://portal.veltan.ru/", true},
                    Case{"portal.veltan.ru", true}, Case{"localhost:8080", true},
                    Case{"http://127.0.0.1:65535/api/x?y=1", true}, Case{"[localhost]:80", true},
                    Case{"host:", true}, Case{"ftp://portal.veltan.ru", true},
                    Case{"http://портал.рф", true}, Case{"host:123456", false}, Case{"", false},
                    Case{"портал.рф", false}, Case{"http://portal veltan", false},
                    Case{"host/path with space", false}, Case{"host/a\u00a0b", false},
                    Case{"[::1]:8080", false}, Case{"[host", false}, Case{"host_name", false},
                    Case{" host", false},
                    Case{"http://host/a\x01"
                         "b",
                         false},
                    Case{"http://host/\x7f", false}, Case{"host/a\u0085b", false},
                    Case{"http://host/a\x1b[31m", false}, Case{"http://host/путь?q=1", true}));

class EmailCheck : public testing::TestWithParam<Case> {};

TEST_P(EmailCheck, Decides) {
    EXPECT_EQ(validateEmail(QString::fromUtf8(GetParam().text)), GetParam().valid)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailCheck,
    testing::Values(Case{"admin@veltan.ru", true}, Case{"anna.sokolova@mail.veltan.ru", true},
                    Case{"a-b.c1@x-y.io", true}, Case{"A1@B.CD", true}, Case{"", false},
                    Case{"a..b@veltan.ru", false}, Case{".a@veltan.ru", false},
                    Case{"a.@veltan.ru", false}, Case{"a_b@veltan.ru", false},
                    Case{"a@veltan.r", false}, Case{"a@veltan", false}, Case{"a@veltan.ru1", false},
                    Case{"анна@veltan.ru", false}, Case{"a@b@veltan.ru", false},
                    Case{" a@veltan.ru", false}));

// Length is the sole criterion: seven digits fail and eight pass without any letter. "пароль12"
// counts as 6 + 2 = 8 characters.
TEST(PasswordCheck, NeedsEightCharacters) {
    EXPECT_FALSE(validatePassword(QString()));
    EXPECT_FALSE(validatePassword(QStringLiteral("1234567")));
    EXPECT_TRUE(validatePassword(QStringLiteral("12345678")));
    EXPECT_TRUE(validatePassword(QStringLiteral("пароль12")));
}

} // namespace
