// The workspace's C++ against a real veltan-portal: the home summary, the update check and
// sign-out after a real sign-in.
#include "AccessHarness.h"
#include "ApiClientCache.h"
#include "DemoSignIn.h"
#include "HomeSummary.h"
#include "PersistedKeys.h"
#include "PortalSuite.h"
#include "QtPrinters.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "SignInForm.h"
#include "UpdateCheck.h"
#include "Waiting.h"
#include "WorkspaceSignOut.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::workspace;

using namespace veltan::shell;

namespace {

// Signs in through the real form, then runs the sign-out, the home summary and the update check
// against the session this leaves. WorkspaceSignOut is given no arguments, so SetUp() first
// registers the harness's objects as the QML instances. Screens that take their collaborators
// directly get them from the same harness, so its network record and notifications show what each
// action sent and what the user saw.
class WorkspaceEndToEnd : public PortalSuite {
protected:
    void SetUp() override {
        harness.access().installQmlInstances();
        QmlInstance<Notifications>::set(&harness.notifications());
        QmlInstance<PageNavigator>::set(&harness.navigator());
    }
    // Runs before the harness member is destroyed, so these instances do not point to a dead
    // object.
    void TearDown() override {
        QmlInstance<Notifications>::set(nullptr);
        QmlInstance<PageNavigator>::set(nullptr);
    }

    Session& session() { return harness.access().session(); }
    PersistedKeys& keys() { return harness.access().keys(); }

    // Signs in by the form as the demo account of `role`, as a user does.
    void signIn(const QString& role, bool remember) {
        // A failed ASSERT ends this helper but not the test that called it.
        ASSERT_TRUE(signInAs(harness.signInFrame(), portal->address(), role, remember));
        ASSERT_EQ(harness.navigator().page(), PageNavigator::workspacePage);
        if (remember) {
            // The token is stored after the page has changed. Without this wait a sign-out test
            // could find the store empty simply because nothing had been written yet.
            ASSERT_TRUE(waitUntil([&] { return !harness.rememberedToken().isEmpty(); }));
        }
    }

    AccessHarness harness{AccessHarness::Clock::Real};
};

TEST_F(WorkspaceEndToEnd, SignOutForgetsTheRememberedTokenAndKeepsTheAddress) {
    signIn(QStringLiteral("EMPLOYEE"), true);
    // Used twice: sign-out sends nothing, and neither does the sign-in page shown after it.
    const int sentBefore = harness.network().sentCount();

    WorkspaceSignOut().run();

    EXPECT_TRUE(waitUntil([&] { return harness.rememberedToken().isEmpty(); }));
    EXPECT_EQ(session().values(), SessionValues{});
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    EXPECT_EQ(keys().portalUrl(), portal->address());
    EXPECT_EQ(harness.network().sentCount(), sentBefore) << "the portal is not told";

    // The sign-in page offers the address again and does not sign in by itself.
    SignInForm next(harness.signInFrame());
    next.start();
    // Gives the store's answer time to arrive and start a request, if it is going to; checked at
    // once, the count would prove nothing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.address(), portal->address());
    EXPECT_EQ(harness.network().sentCount(), sentBefore);
    EXPECT_FALSE(next.loading());
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
}

TEST_F(WorkspaceEndToEnd, SignOutWithoutARememberedTokenStillSignsOut) {
    signIn(QStringLiteral("ADMIN"), false);
    // Nothing is awaited here: the session must be empty and the page changed by the time run()
    // returns.
    WorkspaceSignOut().run();
    EXPECT_EQ(session().values(), SessionValues{});
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    EXPECT_EQ(keys().portalUrl(), portal->address());
}

TEST_F(WorkspaceEndToEnd, HomeShowsTheDemoPortalsTotalsAndItsFeed) {
    signIn(QStringLiteral("EMPLOYEE"), false);
    HomeSummary summary(&harness.access().queries(), QTimeZone::utc());
    const ScreenQuery& query = summary.query();
    ASSERT_TRUE(waitUntil([&] { return query.hasData(); }));

    const QJsonObject counts = query.answer().toObject().value(u"counts").toObject();
    // Compared with the answer itself, so the demo data may change without breaking the test.
    EXPECT_EQ(summary.employees(), QString::number(counts.value(u"employees").toInt()));
    // A missing count also reads as 0 and would satisfy the comparison above.
    EXPECT_NE(summary.employees(), QStringLiteral("0"));
    EXPECT_NE(summary.departments(), QStringLiteral("0"));
    const ActivityFeedModel& feed = *summary.feed();
    EXPECT_EQ(summary.feedHeading(),
              QStringLiteral("Последние обновления (%1)").arg(feed.rowCount()));
    // An empty feed would let the loop below pass without looking at a single date.
    ASSERT_GT(feed.rowCount(), 0);
    // Every item carries its date in the numeric format.
    for (int row = 0; row < feed.rowCount(); ++row) {
        // Anchored at both ends: "05.03.2024" matches, while "5.3.2024" or a date followed by a
        // time does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"))
                        .match(feed.index(row).data(ActivityFeedModel::DateRole).toString())
                        .hasMatch());
    }
}

TEST_F(WorkspaceEndToEnd, UpdateCheckShowsThePortalsMessageOnceForTwoClicks) {
    signIn(QStringLiteral("ADMIN"), false);
    UpdateCheck check(&harness.access().clients(), &harness.notifications());
    check.setRole(session().role());
    const int shownBefore = int(harness.notified().size());

    check.check();
    EXPECT_TRUE(check.running());
    // No events run between the two calls, so the first check is certainly still under way and the
    // second must be ignored.
    check.check();
    ASSERT_TRUE(waitUntil([&] { return !check.running(); }));

    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/api/update")).size(), 1);
    ASSERT_EQ(harness.notified().size(), shownBefore + 1);
    EXPECT_TRUE(harness.notified().last().startsWith(QStringLiteral("success: ")));
    // The portal words the message, so the test just requires some text after the prefix.
    EXPECT_GT(harness.notified().last().size(), QStringLiteral("success: ").size());
}

TEST_F(WorkspaceEndToEnd, UpdateCheckAnswerArrivesAfterTheScreenIsGone) {
    signIn(QStringLiteral("ADMIN"), false);
    const int shownBefore = int(harness.notified().size());
    auto check =
        std::make_unique<UpdateCheck>(&harness.access().clients(), &harness.notifications());
    check->setRole(session().role());
    check->check();
    // Destroyed before any event is handled, so the answer must come later. The message is still
    // due, through the notifications object, which outlives the check.
    check.reset();
    ASSERT_TRUE(waitUntil([&] { return harness.notified().size() > shownBefore; }));
    EXPECT_TRUE(harness.notified().last().startsWith(QStringLiteral("success: ")));
}

TEST_F(WorkspaceEndToEnd, UpdateCheckWithoutAPortalShowsTheFallbackError) {
    signIn(QStringLiteral("ADMIN"), false);
    UpdateCheck check(&harness.access().clients(), &harness.notifications());
    check.setRole(session().role());
    // Nothing listens on port 1: the check gets no answer at all.
    harness.access().clients().setApiBaseURL(QStringLiteral("http://127.0.0.1:1"));
    // The address is changed after signing in, which itself needs the real portal.
    check.check();
    ASSERT_TRUE(waitUntil([&] { return !check.running(); }));
    EXPECT_EQ(harness.notified().last(),
              QStringLiteral("error: Произошла ошибка при проверке обновлений"));
}

} // namespace
