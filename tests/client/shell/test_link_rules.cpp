/*
 * Checks which link clicks are handed to the system and which are left to the page. A table feeds
 * clicks to decideLinkAction and compares only the action it returns. A separate test joins
 * LinkHandler to a ShellOperations whose opener is a recording lambda, so an accepted address ends
 * up in a list instead of starting a browser.
 */
#include "LinkHandler.h"
#include "LinkRules.h"
#include "ShellOperations.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace veltan::shell;

using veltan::shell::decideLinkAction;
using veltan::shell::LinkAction;
using veltan::shell::LinkClick;

namespace {

struct LinkCase {
    const char* name;
    LinkClick click;
    LinkAction expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkRules : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRules, DecidesWhereTheClickGoes) {
    EXPECT_EQ(decideLinkAction(GetParam().click), GetParam().expected);
}

constexpr auto open = LinkAction::OpenExternally;
constexpr auto leave = LinkAction::LeaveAlone;
const QString blank = QStringLiteral("_blank");

// The mailto and tel rows show how the parts of a click combine: a plain mailto stays, a "_blank"
// target opens it, and Alt or the middle button on that same link makes it stay again. Fields left
// off the end of a click's braces take LinkClick's own defaults.
INSTANTIATE_TEST_SUITE_P(
    Clicks, LinkRules,
    ::testing::Values(
        LinkCase{"https plain", {QStringLiteral("https://example.org"), {}}, open},
        LinkCase{"http plain", {QStringLiteral("http://example.org"), {}}, open},
        LinkCase{
            "https middle button", {QStringLiteral("https://a.ru"), {}, Qt::MiddleButton}, open},
        LinkCase{"relative", {QStringLiteral("/main"), {}}, leave},
        LinkCase{"relative blank", {QStringLiteral("/main"), blank}, leave},
        LinkCase{"anchor", {QStringLiteral("#top"), {}}, leave},
        LinkCase{"empty", {QString(), blank}, leave},
        LinkCase{"mailto plain", {QStringLiteral("mailto:a@b.ru"), {}}, leave},
        LinkCase{"mailto blank", {QStringLiteral("mailto:a@b.ru"), blank}, open},
        LinkCase{"tel ctrl",
                 {QStringLiteral("tel:+7495"), {}, Qt::LeftButton, Qt::ControlModifier},
                 open},
        LinkCase{"tel shift",
                 {QStringLiteral("tel:+7495"), {}, Qt::LeftButton, Qt::ShiftModifier},
                 open},
        LinkCase{"mailto blank with alt",
                 {QStringLiteral("mailto:a@b.ru"), blank, Qt::LeftButton, Qt::AltModifier},
                 leave},
        LinkCase{"mailto blank middle",
                 {QStringLiteral("mailto:a@b.ru"), blank, Qt::MiddleButton},
                 leave},
        LinkCase{"upper-case scheme blank", {QStringLiteral("HTTPS://example.org"), blank}, open},
        LinkCase{"upper-case scheme plain", {QStringLiteral("HTTPS://example.org"), {}}, leave},
        LinkCase{"ftp blank", {QStringLiteral("ftp://example.org"), blank}, leave},
        LinkCase{"javascript blank", {QStringLiteral("javascript:alert(1)"), blank}, leave}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs each to
        // be unique, so "upper-case scheme blank" becomes "upper_case_scheme_blank". Two cases
        // must not differ by a space against a hyphen alone.
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QLatin1Char('_'));
        return name.toStdString();
    });

TEST(LinkHandler, OpensThroughTheShellAndSwallowsTheClick) {
    QList<QUrl> opened;
    ShellOperations shell(
        [&opened](const QUrl& url) {
            // Returning true reports a successful opening to ShellOperations.
            opened.append(url);
            return true;
        },
        QDir::tempPath());
    LinkHandler links(&shell);
    EXPECT_TRUE(links.handleClick(QStringLiteral("https://example.org/x"), {}, Qt::LeftButton, 0));
    EXPECT_FALSE(links.handleClick(QStringLiteral("mailto:a@b.ru"), {}, Qt::LeftButton, 0));
    // Exactly one entry proves that the plain mailto never reached the opener; the assertion also
    // stops the test before front() could read an empty list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.org/x")));
}

} // namespace
