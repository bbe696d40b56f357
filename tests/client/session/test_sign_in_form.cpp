/*
 * Takes the sign-in form through its two ways in, the filled-in form and the automatic sign-in
 * with a remembered token, and checks requests, notices, page, session and stored keys afterwards.
 * A submit posts email and password to the typed address, the automatic way posts the token to the
 * stored one, and a good answer to either fills the session and opens the workspace. The harness
 * holds the state that outlives a form, so a second form opened on it stands for the next start.
 * Further suites cover a portal that never answers and the reading of the answer's JSON.
 */
#include "AccessHarness.h"
#include "FaultyPortal.h"
#include "PersistedKeys.h"
#include "QtPrinters.h"
#include "Session.h"
#include "SignInAnswer.h"
#include "SignInForm.h"
#include "Waiting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltan::session;

using namespace veltan::shell;

namespace {

// The user id is a number and the profile id a string; both have to arrive in the session as text,
// "7" and "70".
const QByteArray signInAnswer =
    R"({"access_token":"A1","refresh_token":"R1","user":{"id":7,"email":"a@veltan.ru",)"
    R"("role":"ADMIN","profile":{"id":"70","fullName":"Соколова Анна Викторовна"}}})";

class SignInFormTest : public testing::Test {
protected:
    PersistedKeys& keys() { return harness.access().keys(); }
    Session& session() { return harness.access().session(); }

    // start() is what fills in the stored address and may sign in by itself, so a test has to
    // prepare keys and responder before it opens the page.
    std::unique_ptr<SignInForm> showPage() {
        auto form = std::make_unique<SignInForm>(harness.signInFrame());
        form->start();
        return form;
    }
    void fill(SignInForm& form, const QString& address = QStringLiteral("http://portal.test")) {
        form.setAddress(address);
        form.setEmail(QStringLiteral("a@veltan.ru"));
        form.setPassword(QStringLiteral("пароль-123"));
    }
    void waitUntilDone(SignInForm& form) {
        waitUntil([&] { return !form.loading(); });
        waitUntil(
            [&] { return harness.network().answeredCount() == harness.network().sent().size(); });
    }
    // The token is stored together with the address it was issued for, and the automatic sign-in
    // needs that to match the portal address set here.
    void remember(const QString& address, const QString& token) {
        keys().setPortalUrl(address);
        harness.remember(address, token);
    }

    AccessHarness harness;
};

TEST_F(SignInFormTest, FirstStartSendsNothingAndWaitsForThreeValidFields) {
    const auto form = showPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->address(), QString());
    EXPECT_FALSE(form->canSubmit());
    // submit() checks the fields itself; a caller that doesn't ask canSubmit() still sends
    // nothing.
    form->submit();
    EXPECT_TRUE(harness.network().sent().isEmpty());

    form->setAddress(QStringLiteral("http://portal.test"));
    form->setEmail(QStringLiteral("a@veltan.ru"));
    EXPECT_FALSE(form->passwordError());
    // Seven characters are one too few, eight are enough.
    form->setPassword(QStringLiteral("1234567"));
    EXPECT_TRUE(form->passwordError());
    EXPECT_FALSE(form->canSubmit());
    form->setPassword(QStringLiteral("12345678"));
    EXPECT_FALSE(form->passwordError());
    EXPECT_TRUE(form->canSubmit());
    // A domain without a dot is refused, and one bad field is enough to block the submit again.
    form->setEmail(QStringLiteral("a@veltan"));
    EXPECT_TRUE(form->emailError());
    EXPECT_FALSE(form->canSubmit());
}

TEST_F(SignInFormTest, PrefilledAddressIsNotCheckedUntilChanged) {
    keys().setPortalUrl(QStringLiteral("portal with spaces"));
    const auto form = showPage();
    EXPECT_EQ(form->address(), QStringLiteral("portal with spaces"));
    EXPECT_FALSE(form->addressError());
    // Nothing is flagged while the address is the stored one. Setting a different text makes it
    // the user's input, and from then on it is checked.
    form->setAddress(QStringLiteral("portal with spaces!"));
    EXPECT_TRUE(form->addressError());
}

struct LoginCase {
    const char* name;
    TestNetwork::Answer answer;
    // Expected notices in order, each written as kind, colon and text; an empty list means that
    // nothing may be shown.
    QStringList notified;
    bool signedIn;
};

class FormSignIn : public SignInFormTest, public testing::WithParamInterface<LoginCase> {};

TEST_P(FormSignIn, EndsAsTheAnswerSays) {
    harness.network().respond = [](const TestNetwork::Sent&) { return GetParam().answer; };
    const auto form = showPage();
    // The slash at the end is kept and "/api/auth/login" is appended to it, which gives the double
    // slash in the URL expected below.
    fill(*form, QStringLiteral("http://portal.test/"));
    form->submit();
    // Checked before the test lets any event run, so submit() has to switch to loading by itself,
    // and that is what blocks the second press.
    EXPECT_TRUE(form->loading());
    EXPECT_FALSE(form->canSubmit());
    form->submit(); // a second press while loading sends nothing
    waitUntilDone(*form);

    ASSERT_EQ(harness.network().sent().size(), 1);
    const auto& sent = harness.network().sent().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url.toString(), QStringLiteral("http://portal.test//api/auth/login"));
    EXPECT_FALSE(sent.hasHeader("Authorization"));
    EXPECT_EQ(QJsonDocument::fromJson(sent.body).object(),
              (QJsonObject{{QStringLiteral("email"), QStringLiteral("a@veltan.ru")},
                           {QStringLiteral("password"), QStringLiteral("пароль-123")}}));
    // The address is kept as typed whatever the outcome.
    EXPECT_EQ(keys().portalUrl(), QStringLiteral("http://portal.test/"));
    EXPECT_EQ(harness.notified(), GetParam().notified);
    EXPECT_EQ(harness.navigator().page(),
              GetParam().signedIn ? PageNavigator::workspacePage : PageNavigator::signInPage);
    EXPECT_EQ(session().accessToken(), GetParam().signedIn ? QStringLiteral("A1") : QString());
    EXPECT_FALSE(form->loading());
    // Nothing remembered without "Запомнить меня".
    EXPECT_TRUE(harness.credentials().entries().isEmpty());
    EXPECT_EQ(form->password(), QStringLiteral("пароль-123"));
}

// Of these statuses 200 alone signs in: the same body with 201 changes nothing and gives no
// notice. A refusal shows the portal's own message, while an answer that is no JSON and a failed
// connection share a fixed text. A 200 without a user gets a text of its own.
INSTANTIATE_TEST_SUITE_P(
    Answers, FormSignIn,
    testing::Values(LoginCase{"ok",
                              TestNetwork::json(200, signInAnswer),
                              {QStringLiteral("success: Вы успешно вошли в систему")},
                              true},
                    LoginCase{"created", TestNetwork::json(201, signInAnswer), {}, false},
                    LoginCase{"refused",
                              TestNetwork::json(401, R"({"message":"Неверная почта или пароль"})"),
                              {QStringLiteral("error: Неверная почта или пароль")},
                              false},
                    LoginCase{"broken",
                              TestNetwork::json(502, "<html></html>"),
                              {QStringLiteral("error: Произошла ошибка при входе в систему")},
                              false},
                    LoginCase{"unreachable",
                              TestNetwork::refused(),
                              {QStringLiteral("error: Произошла ошибка при входе в систему")},
                              false},
                    LoginCase{"no_user",
                              TestNetwork::json(200, R"({"access_token":"A","refresh_token":"R"})"),
                              {QStringLiteral("error: Произошла неизвестная ошибка")},
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInFormTest, SuccessFillsTheSessionFromTheAnswer) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, signInAnswer);
    };
    const auto form = showPage();
    fill(*form);
    form->setRemember(true);
    form->submit();
    waitUntilDone(*form);
    // Storing the token can finish after the form has stopped loading, so it needs a wait of its
    // own.
    waitUntil([&] { return !harness.rememberedToken().isEmpty(); });

    EXPECT_EQ(
        session().values(),
        (SessionValues{QStringLiteral("7"), QStringLiteral("70"), QStringLiteral("a@veltan.ru"),
                       QStringLiteral("ADMIN"), QStringLiteral("Соколова Анна Викторовна"),
                       QStringLiteral("A1"), QStringLiteral("R1")}));
    EXPECT_EQ(harness.rememberedToken(), QStringLiteral("R1"));
}

TEST_F(SignInFormTest, AutomaticSignInUsesTheRememberedTokenAndReplacesIt) {
    remember(QStringLiteral("http://portal.test"), QStringLiteral("R0"));
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, signInAnswer);
    };
    const auto form = showPage();
    EXPECT_EQ(form->address(), QStringLiteral("http://portal.test"));
    waitUntil([&] { return harness.navigator().page() == PageNavigator::workspacePage; });

    ASSERT_EQ(harness.network().sent().size(), 1);
    const auto& sent = harness.network().sent().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url.toString(), QStringLiteral("http://portal.test/api/auth/me"));
    // The remembered refresh token goes where other requests carry the access token, and the body
    // stays empty. The answer brings "R1", which replaces "R0" in the store, as the last wait
    // checks.
    EXPECT_EQ(sent.header("Authorization"), "Bearer R0");
    EXPECT_TRUE(sent.body.isEmpty());
    EXPECT_EQ(harness.notified(),
              QStringList{QStringLiteral("success: Автоматическая авторизация")});
    EXPECT_EQ(session().id(), QStringLiteral("7"));
    waitUntil([&] { return harness.rememberedToken() == QStringLiteral("R1"); });
    EXPECT_EQ(harness.rememberedToken(), QStringLiteral("R1"));
}

TEST_F(SignInFormTest, RejectedAutomaticSignInKeepsBothKeysAndTheFormUsable) {
    remember(QStringLiteral("http://portal.test"), QStringLiteral("R0"));
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(401, R"({"message":"Сессия истекла, войдите снова"})");
    };
    const auto form = showPage();
    // The store answers later than start() returns, so the form may not be loading yet and
    // waitUntilDone() alone could return too early. The notice shows that the attempt has ended.
    waitUntil([&] { return !harness.notified().isEmpty(); });
    waitUntilDone(*form);

    // The portal's message isn't shown here, unlike after a submitted form; the user gets a fixed
    // text and keeps the token for another start.
    EXPECT_EQ(harness.notified(),
              QStringList{QStringLiteral("error: Ошибка автоматической авторизации")});
    EXPECT_EQ(harness.rememberedToken(), QStringLiteral("R0"));
    EXPECT_EQ(keys().portalUrl(), QStringLiteral("http://portal.test"));
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    fill(*form);
    EXPECT_TRUE(form->canSubmit());
}

TEST_F(SignInFormTest, NoAutomaticSignInWithoutBothKeys) {
    harness.remember(QString(), QStringLiteral("R0"));
    const auto withoutAddress = showPage();
    keys().setPortalUrl(QStringLiteral("http://portal.test"));
    harness.credentials().entries().clear();
    const auto withoutToken = showPage();
    QCoreApplication::processEvents();
    // Lets the time limit for reading the store pass, so that giving up on the read is covered as
    // well: it must neither send nor leave the form loading.
    harness.manualClock()->advance(PersistedKeys::readTimeoutMs);
    EXPECT_TRUE(harness.network().sent().isEmpty());
    EXPECT_FALSE(withoutToken->loading());
}

TEST_F(SignInFormTest, FormSentBeforeTheStoreAnswersWinsOverTheAutomaticSignIn) {
    remember(QStringLiteral("http://portal.test"), QStringLiteral("R0"));
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(401, R"({"message":"Неверная почта или пароль"})");
    };
    const auto form = showPage();
    fill(*form);
    // The test has let no event run since start(), so the store's reply is still to come when the
    // form is sent. When it comes, it must not start a second sign-in, not even after the 401.
    form->submit();
    waitUntilDone(*form);
    QCoreApplication::processEvents();
    ASSERT_EQ(harness.network().sent().size(), 1);
    EXPECT_TRUE(harness.network().sent().first().url.path().endsWith(QLatin1String("/auth/login")));
}

TEST_F(SignInFormTest, RememberedTokenIsNeverSentToAnotherPortal) {
    remember(QStringLiteral("http://portal.test"), QStringLiteral("R0"));
    harness.network().respond = [](const TestNetwork::Sent&) { return TestNetwork::refused(); };
    auto form = showPage();
    fill(*form, QStringLiteral("http://typo.test"));
    // The failed submit still stores the mistyped address, so the next start has an address and a
    // token that don't belong together.
    form->submit();
    waitUntilDone(*form);

    form = showPage(); // the next start, with the typo as the persisted address
    QCoreApplication::processEvents();
    waitUntilDone(*form);
    ASSERT_EQ(harness.network().sent().size(), 1);
    EXPECT_TRUE(harness.network().sent().first().url.path().endsWith(QLatin1String("/login")));
    EXPECT_EQ(harness.rememberedToken(), QStringLiteral("R0"));
}

// A portal that accepts the connection and then never answers: once the transfer timeout passes
// (short here) the sign-in ends exactly as when no portal answers, and the connection is closed.
class HangingPortal : public testing::TestWithParam<bool> {
protected:
    FaultyPortal hanging;
    // The 200 ms pass in real time; this test never moves the manual clock.
    AccessHarness harness{AccessHarness::Clock::Manual, std::chrono::milliseconds(200)};
};

TEST_P(HangingPortal, EndsTheSignInWithTheFallbackText) {
    ASSERT_TRUE(hanging.isListening());
    const bool automatic = GetParam();
    if (automatic) {
        harness.access().keys().setPortalUrl(hanging.address());
        harness.remember(hanging.address(), QStringLiteral("R0"));
    }
    SignInForm form(harness.signInFrame());
    form.start();
    if (!automatic) {
        form.setAddress(hanging.address());
        form.setEmail(QStringLiteral("a@veltan.ru"));
        form.setPassword(QStringLiteral("пароль-123"));
        form.submit();
    }
    // The automatic sign-in starts loading only after the store has answered, so loading() is
    // looked at once the request has arrived at the portal.
    ASSERT_TRUE(waitUntil([&] { return !hanging.requests().isEmpty(); }));
    EXPECT_TRUE(form.loading());

    ASSERT_TRUE(waitUntil([&] { return !form.loading(); }));
    EXPECT_EQ(harness.notified(),
              QStringList{automatic
                              ? QStringLiteral("error: Ошибка автоматической авторизации")
                              : QStringLiteral("error: Произошла ошибка при входе в систему")});
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    // A sign-in is tried once; the retries of screen queries don't apply to it.
    EXPECT_EQ(hanging.requests().size(), 1);
    EXPECT_TRUE(waitUntil([&] { return hanging.openConnections() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Ways, HangingPortal, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "automatic" : "form");
});

struct AnswerCase {
    const char* json;
    // nullopt means that the answer is refused as a whole instead of yielding half-filled values.
    std::optional<SessionValues> expected;
};

class AnswerReading : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerReading, TakesTextsAndRefusesAnswersWithoutTokensOrUser) {
    EXPECT_EQ(sessionValuesFromAnswer(QJsonDocument::fromJson(GetParam().json).object()),
              GetParam().expected);
}

// A profile of null is accepted and leaves profile id and full name empty. The refused answers
// lack the user, lack the refresh token, or have a string where the user object belongs.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerReading,
    testing::Values(
        AnswerCase{R"({"access_token":"A","refresh_token":"R","user":{"id":"u1","email":"e",)"
                   R"("role":"EMPLOYEE","profile":null}})",
                   SessionValues{QStringLiteral("u1"),
                                 {},
                                 QStringLiteral("e"),
                                 QStringLiteral("EMPLOYEE"),
                                 {},
                                 QStringLiteral("A"),
                                 QStringLiteral("R")}},
        AnswerCase{R"({"access_token":"A","refresh_token":"R"})", std::nullopt},
        AnswerCase{R"({"access_token":"A","user":{"id":1}})", std::nullopt},
        AnswerCase{R"({"access_token":"A","refresh_token":"R","user":"x"})", std::nullopt}));

} // namespace
