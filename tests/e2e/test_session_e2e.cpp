// Sign-in, the silent refresh and sign-out of the client's C++ against a real veltan-portal.
#include "AccessHarness.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "FaultyPortal.h"
#include "PersistedKeys.h"
#include "PortalSuite.h"
#include "QtPrinters.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "SignInForm.h"
#include "SignOut.h"
#include "Waiting.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace veltan::session;

using namespace veltan::shell;

namespace {

// The tests show the sign-in page, let an automatic sign-in finish or submit the form, then
// compare what the harness recorded: the notifications in order, the current page, the session's
// values and the token in the credential store. One AccessHarness owns these, so a form, a screen
// query and a direct API call in one test work on the same session. Requests and store access
// finish later, through the event loop, so checks that depend on them follow settle(),
// waitForStore() or waitUntil(). The session's tokens and the remembered one are separate copies,
// and much of what is checked here is when they may differ.
const QString signedInText = QStringLiteral("success: Вы успешно вошли в систему");
const QString autoSignedInText = QStringLiteral("success: Автоматическая авторизация");
const QString autoFailedText = QStringLiteral("error: Ошибка автоматической авторизации");
const QString signInAgainText = QStringLiteral("error: Вам нужно повторно войти в систему");

class SessionEndToEnd : public PortalSuite {
protected:
    Session& session() { return harness.access().session(); }
    PersistedKeys& keys() { return harness.access().keys(); }

    // The sign-in page as the window shows it: prefill and, with both keys, automatic sign-in.
    std::unique_ptr<SignInForm> showSignInPage() {
        // The form comes back already started. With a remembered token its automatic sign-in may
        // still be running, so such callers settle it before they submit.
        auto form = std::make_unique<SignInForm>(harness.signInFrame());
        form->start();
        return form;
    }
    // Returns once the form is idle. A timeout is recorded as a failure, but the caller goes on.
    void settle(SignInForm& form) {
        // Let a pending credential-store read and the request it may start run to their end.
        QCoreApplication::processEvents();
        // Without the round of events before it, this could see loading() false while a store read
        // is still about to start the request.
        EXPECT_TRUE(waitUntil([&] { return !form.loading(); }));
        QCoreApplication::processEvents();
    }
    // Signs in with the demo ADMIN's e-mail. An empty password or address stands for the right
    // one, so an empty password cannot be tried this way. It touches just the form and the portal,
    // which lets it also drive a form of another harness.
    void signInByForm(SignInForm& form, bool remember, const QString& password = {},
                      const QString& address = {}) {
        const auto admin = TestPortal::demoAccount(QStringLiteral("ADMIN"));
        form.setAddress(address.isEmpty() ? portal->address() : address);
        form.setEmail(admin.email);
        form.setPassword(password.isEmpty() ? admin.password : password);
        form.setRemember(remember);
        // A failed ASSERT leaves this helper alone; the calling test carries on and fails again at
        // its own checks.
        ASSERT_TRUE(form.canSubmit());
        form.submit();
        settle(form);
    }
    // Waits for the credential store to finish what the sign-in asked of it.
    void waitForStore() {
        // Two rounds, because an event handled in the first may queue another. No condition is
        // awaited, so this also suits cases where the store must stay unchanged.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Blocks until the callback has its result. The status is the one left after any refresh and
    // repeat: 200 when the renewal worked, 401 when it was refused.
    ApiResult getThroughClient(const QString& path) {
        return awaitResult([&](ApiCallback done) {
            harness.access()
                .clients()
                .getApi(UnauthorizedAction::ScreenData)
                ->get(path, &owner, done);
        });
    }

    // Declared before owner and therefore destroyed after it: the context object of requests and
    // signal connections goes while the session still exists.
    AccessHarness harness;
    QObject owner;
};

// What is remembered after each way in and out, from a given earlier state.
enum class Before { Nothing, OlderToken, ValidToken };
// Automatic adds no action of its own, since showing the page with both keys stored already starts
// that sign-in.
enum class Step { FormRemembered, FormNotRemembered, FormWrongPassword, Automatic };
// The expectation is a relation between tokens rather than a literal, because the portal hands
// them out at run time.
enum class Remembered { Nothing, OlderToken, TheSessionsToken, TheEarlierValidToken };

struct RememberCase {
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    Before before;
    Step step;
    Remembered remembered;
    // The complete list in order; one message too many fails the case as surely as a missing one.
    QStringList notified;
    bool inWorkspace;
};

class RememberedToken : public SessionEndToEnd, public testing::WithParamInterface<RememberCase> {};

// Prepares the stored keys, shows the page, takes the step and compares. For
// FormNotRememberedLeavesAnOlderToken the page first tries the older token and shows
// autoFailedText, the form then signs in and adds signedInText, and the older token is still
// stored at the end.
TEST_P(RememberedToken, FollowsTheWayOfSigningIn) {
    const RememberCase& row = GetParam();
    const QString older = QStringLiteral("older-token-from-another-day");
    QString earlierValid;
    if (row.before == Before::OlderToken) {
        // Automatic sign-in needs the address as well as the token; with one of them missing the
        // page would wait for the user.
        keys().setPortalUrl(portal->address());
        harness.remember(portal->address(), older);
    } else if (row.before == Before::ValidToken) {
        // An earlier run signed in with "Запомнить меня".
        AccessHarness earlier;
        // This form belongs to the other harness, so its sign-in leaves the session under test
        // empty. It is declared after that harness and is destroyed before it.
        auto form = std::make_unique<SignInForm>(earlier.signInFrame());
        form->start();
        signInByForm(*form, true);
        waitUntil([&] { return !earlier.rememberedToken().isEmpty(); });
        earlierValid = earlier.rememberedToken();
        // An empty token here would quietly turn the case into one with nothing remembered.
        ASSERT_FALSE(earlierValid.isEmpty());
        keys().setPortalUrl(portal->address());
        // Hands the token over to the harness under test before the earlier one goes out of scope.
        harness.remember(portal->address(), earlierValid);
    }

    const auto form = showSignInPage();
    settle(*form); // the automatic sign-in, when both keys are there, runs first
    switch (row.step) {
    case Step::FormRemembered:
    case Step::FormNotRemembered:
        signInByForm(*form, row.step == Step::FormRemembered);
        break;
    case Step::FormWrongPassword:
        // "Remember" is ticked on purpose: a refused sign-in must not overwrite the older token
        // even then.
        signInByForm(*form, true, QStringLiteral("not-the-password"));
        break;
    case Step::Automatic:
        break;
    }
    waitForStore();
    if (row.remembered == Remembered::TheSessionsToken) {
        // The result is not checked here; if the token never arrives, the comparison below reports
        // both values.
        waitUntil([&] { return harness.rememberedToken() == session().refreshToken(); });
    }

    EXPECT_EQ(harness.notified(), row.notified);
    EXPECT_EQ(harness.navigator().page(),
              row.inWorkspace ? PageNavigator::workspacePage : PageNavigator::signInPage);
    // The address is kept in every row, also without "remember" and after a wrong password. Only
    // the token depends on how the user signed in.
    EXPECT_EQ(keys().portalUrl(), portal->address());
    switch (row.remembered) {
    case Remembered::Nothing:
        EXPECT_EQ(harness.rememberedToken(), QString());
        break;
    case Remembered::OlderToken:
        EXPECT_EQ(harness.rememberedToken(), older);
        break;
    case Remembered::TheSessionsToken:
        // Rules out two empty strings passing as equal in the next check.
        EXPECT_FALSE(session().refreshToken().isEmpty());
        EXPECT_EQ(harness.rememberedToken(), session().refreshToken());
        // Matters for the automatic sign-in, where it proves that the stored token was replaced.
        // In the other rows earlierValid is empty.
        EXPECT_NE(harness.rememberedToken(), earlierValid);
        break;
    case Remembered::TheEarlierValidToken:
        EXPECT_EQ(harness.rememberedToken(), earlierValid);
        break;
    }
    if (row.inWorkspace) {
        EXPECT_EQ(session().role(), QStringLiteral("ADMIN"));
        EXPECT_EQ(session().email(), TestPortal::demoAccount(QStringLiteral("ADMIN")).email);
        EXPECT_FALSE(session().id().isEmpty());
        EXPECT_FALSE(session().profileId().isEmpty());
        EXPECT_FALSE(session().fullName().isEmpty());
        EXPECT_FALSE(session().accessToken().isEmpty());
    } else {
        // A refused sign-in leaves no part of a session behind.
        EXPECT_EQ(session().values(), SessionValues{});
    }
}

// The three rows that begin with OlderToken all expect autoFailedText first, because the page
// tries the stored token before the step is taken.
INSTANTIATE_TEST_SUITE_P(
    Ways, RememberedToken,
    testing::Values(RememberCase{"FormRememberedKeepsTheNewToken",
                                 Before::Nothing,
                                 Step::FormRemembered,
                                 Remembered::TheSessionsToken,
                                 {signedInText},
                                 true},
                    RememberCase{"FormNotRememberedKeepsNothing",
                                 Before::Nothing,
                                 Step::FormNotRemembered,
                                 Remembered::Nothing,
                                 {signedInText},
                                 true},
                    RememberCase{"FormNotRememberedLeavesAnOlderToken",
                                 Before::OlderToken,
                                 Step::FormNotRemembered,
                                 Remembered::OlderToken,
                                 {autoFailedText, signedInText},
                                 true},
                    RememberCase{
                        "WrongPasswordShowsThePortalsMessageAndKeepsTheOlderToken",
                        Before::OlderToken,
                        Step::FormWrongPassword,
                        Remembered::OlderToken,
                        {autoFailedText, QStringLiteral("error: Неверная почта или пароль")},
                        false},
                    RememberCase{"AutomaticSignInReplacesTheToken",
                                 Before::ValidToken,
                                 Step::Automatic,
                                 Remembered::TheSessionsToken,
                                 {autoSignedInText},
                                 true},
                    RememberCase{"RejectedAutomaticSignInKeepsTheToken",
                                 Before::OlderToken,
                                 Step::Automatic,
                                 Remembered::OlderToken,
                                 {autoFailedText},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionEndToEnd, NoPortalAtTheAddressGivesTheFallbackText) {
    QTcpServer closed;
    // Listening without a port number lets the system choose a free one, which then has no
    // listener once the server is closed.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port must be read before close(); afterwards serverPort() gives 0.
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    const auto form = showSignInPage();
    signInByForm(*form, false, {}, address);

    EXPECT_EQ(harness.notified(),
              QStringList{QStringLiteral("error: Произошла ошибка при входе в систему")});
    // The typed address is stored although nothing answered there.
    EXPECT_EQ(keys().portalUrl(), address);
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
}

TEST_F(SessionEndToEnd, PortalAnsweringTheLoginWith201ChangesNothing) {
    // The only answer not taken from veltan-portal: no real portal answers a login with 201.
    const FaultyPortal created(FaultyPortal::answering(
        "/api/auth/login",
        {201,
         R"({"access_token":"A","refresh_token":"R","user":{"id":"1","email":"a@b.cd","role":"ADMIN"}})"}));
    ASSERT_TRUE(created.isListening());

    const auto form = showSignInPage();
    // The body is a complete login answer, so the status 201 is all that sets it apart from a
    // successful one.
    signInByForm(*form, true, {}, created.address());

    // Neither success nor error is shown, yet the form must stop loading so that the user can try
    // again.
    EXPECT_TRUE(harness.notified().isEmpty());
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    EXPECT_EQ(session().values(), SessionValues{});
    EXPECT_EQ(harness.rememberedToken(), QString());
    EXPECT_FALSE(form->loading());
}

TEST_F(SessionEndToEnd, ExpiredAccessTokenIsRenewedOnceAndTheRequestRepeatedSilently) {
    const auto form = showSignInPage();
    signInByForm(*form, true);
    waitUntil([&] { return !harness.rememberedToken().isEmpty(); });
    const QString remembered = harness.rememberedToken();
    const QString signInRefresh = session().refreshToken();
    // The portal no longer knows this access token, exactly as when it has expired.
    session().setAccessToken(QStringLiteral("expired.") + session().accessToken());
    // Counted after the sign-in, so that its own requests stay out of the comparison below.
    const int sentBefore = int(harness.network().sent().size());

    ScreenQuery summary(&harness.access().queries());
    summary.setPath(QStringLiteral("/main"));
    ASSERT_TRUE(waitUntil([&] { return summary.hasData(); }));

    EXPECT_TRUE(summary.answer()[QLatin1String("counts")].isObject());
    EXPECT_FALSE(summary.error());
    const auto sent = harness.network().sent().mid(sentBefore);
    // The refused request, the refresh and the repeat. An ASSERT, since the lines below index into
    // the list.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[0].url.path().endsWith(QLatin1String("/api/main")));
    EXPECT_TRUE(sent[1].url.path().endsWith(QLatin1String("/api/auth/refresh")));
    EXPECT_EQ(sent[2].url, sent[0].url);
    // The repeat must carry the renewed token from the session, not the one the first attempt was
    // sent with.
    EXPECT_EQ(sent[2].header("Authorization"), "Bearer " + session().accessToken().toUtf8());
    EXPECT_NE(session().refreshToken(), signInRefresh);
    EXPECT_EQ(harness.notified(), QStringList{signedInText});
    // The refresh gave the session a new refresh token, but the store still holds the one from
    // sign-in: a silent renewal does not write to it.
    EXPECT_EQ(harness.rememberedToken(), remembered);
}

TEST_F(SessionEndToEnd, RefusedRefreshSendsTheUserBackToSignInWithTheTokenStillRemembered) {
    auto form = showSignInPage();
    signInByForm(*form, true);
    waitUntil([&] { return !harness.rememberedToken().isEmpty(); });
    const QString remembered = harness.rememberedToken();
    form.reset(); // the workspace replaced the sign-in page
    // Both tokens have to be bad: the access token to force a refresh, the refresh token to have
    // that refresh refused.
    session().setAccessToken(QStringLiteral("expired-access"));
    session().setRefreshToken(QStringLiteral("revoked-refresh"));

    const ApiResult result = getThroughClient(QStringLiteral("/main"));

    EXPECT_EQ(result.status, 401);
    EXPECT_EQ(session().values(), SessionValues{});
    EXPECT_EQ(harness.notified(), (QStringList{signedInText, signInAgainText}));
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    // Only the session's copies were spoilt. The remembered token was never used up, which is why
    // the next page can sign in with it.
    EXPECT_EQ(harness.rememberedToken(), remembered);

    // The sign-in page shown next signs in by itself with the remembered token.
    const auto again = showSignInPage();
    waitUntil([&] { return harness.navigator().page() == PageNavigator::workspacePage; });
    EXPECT_EQ(harness.notified().last(), autoSignedInText);
}

// Everything Qt and we log, in every category and level, during a whole session.
QStringList* capturedLog = nullptr;
// A Qt message handler is a plain function and cannot capture, hence the global pointer. It must
// be set for as long as this handler is installed.
void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    capturedLog->append(QString::fromLatin1(context.category ? context.category : "") +
                        QLatin1Char(' ') + message);
}

TEST_F(SessionEndToEnd, NoTokenReachesTheLogDuringSignInRefreshAndSignOut) {
    QStringList log;
    QStringList tokens;
    const auto collect = [&] {
        for (const QString& token : {session().accessToken(), session().refreshToken()}) {
            // Empty values are skipped because every line contains the empty string, which would
            // fail the check at the end.
            if (!token.isEmpty() && !tokens.contains(token)) {
                tokens.append(token);
            }
        }
    };
    // Tokens are gathered as they change, since those replaced by a refresh can no longer be read
    // from the session afterwards.
    QObject::connect(&session(), &Session::accessTokenChanged, &owner, collect);
    QObject::connect(&session(), &Session::refreshTokenChanged, &owner, collect);
    capturedLog = &log;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    auto form = showSignInPage();
    signInByForm(*form, true);
    waitUntil([&] { return !harness.rememberedToken().isEmpty(); });
    form.reset();
    session().setAccessToken(QStringLiteral("expired.") + session().accessToken());
    EXPECT_EQ(getThroughClient(QStringLiteral("/main")).status, 200);
    // With the refresh token spoilt as well, the next request ends in 401 and the session is
    // dropped.
    session().setRefreshToken(QStringLiteral("revoked.") + session().refreshToken());
    session().setAccessToken(QStringLiteral("expired.") + session().accessToken());
    EXPECT_EQ(getThroughClient(QStringLiteral("/main")).status, 401);
    form = showSignInPage(); // automatic sign-in with the remembered token
    waitUntil([&] { return harness.navigator().page() == PageNavigator::workspacePage; });
    form.reset();
    signOut(keys(), session(), harness.navigator());
    waitUntil([&] { return harness.rememberedToken().isEmpty(); });

    // The handler goes first and the pointer last, so no message can reach captureMessage without
    // a list.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    capturedLog = nullptr;

    // The form sign-in, the refresh and the automatic sign-in bring two tokens each, six in all,
    // besides the spoilt ones. With none collected, the loops below would pass without checking
    // anything.
    EXPECT_GE(tokens.size(), 6);
    EXPECT_FALSE(log.isEmpty());
    for (const QString& line : std::as_const(log)) {
        for (const QString& token : std::as_const(tokens)) {
            EXPECT_FALSE(line.contains(token)) << line.toStdString();
        }
    }
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    EXPECT_EQ(session().values(), SessionValues{});
    EXPECT_EQ(keys().portalUrl(), portal->address());
}

} // namespace
