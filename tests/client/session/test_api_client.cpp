/*
 * Drives an ApiClient against scripted answers and checks what went out, what the caller got back
 * and what became of the session. The fixture's harness owns the session, settings, credential
 * store, navigator and recorded network, so a test signs in, sets `respond`, sends, waits, and
 * then inspects that shared state. Most refresh tests build on one scripted portal that refuses
 * "A1" and accepts "A2". Where timing matters, answers are held back and released by hand, so that
 * refusals, refreshes and sign-outs meet in a chosen order. Further tests cover request encoding,
 * reading of answers and replacement of the client.
 */
#include "AccessHarness.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "PersistedKeys.h"
#include "QtPrinters.h"
#include "Session.h"
#include "Waiting.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace veltan::session;

using namespace veltan::shell;

namespace {

const QString portal = QStringLiteral("http://portal.test");

// The arguments are positional, in the member order of SessionValues: the id "7" comes first and
// the two tokens last. Tests vary just the tokens, so two sign-ins made here belong to the same
// user unless the id is changed afterwards.
SessionValues signedIn(const QString& access, const QString& refresh) {
    return {QStringLiteral("7"),
            QStringLiteral("70"),
            QStringLiteral("a@veltan.ru"),
            QStringLiteral("ADMIN"),
            QStringLiteral("Анна"),
            access,
            refresh};
}

// A body that is not a JSON object yields an empty object, so looking up a key in it gives an
// undefined value and the comparison fails instead of crashing.
QJsonObject bodyOf(const TestNetwork::Sent& sent) {
    return QJsonDocument::fromJson(sent.body).object();
}

class ApiClientTest : public testing::Test {
protected:
    // The portal address has to be in place before the first getApi(), because the client's base
    // address is built from it. GoogleTest constructs a new fixture for each test, so nothing
    // carries over.
    ApiClientTest() { harness.access().keys().setPortalUrl(portal); }

    // Asks the cache again on each call instead of keeping a pointer, since changing the base
    // address replaces the client.
    ApiClient* client(UnauthorizedAction kind = UnauthorizedAction::ScreenData) {
        return harness.access().clients().getApi(kind);
    }
    Session& session() { return harness.access().session(); }
    // Turns the callback style into a returned value: awaitResult supplies `done` and hands back
    // what it was called with. `owner` is the context object the answer is tied to.
    ApiResult get(const QString& path, const QUrlQuery& query = {}) {
        return awaitResult([&](ApiCallback done) { client()->get(path, &owner, done, query); });
    }

    // The portal of these tests: access token "A1" expired, "A2" valid after a refresh with "R1".
    void answerLikeAPortalWithExpiredToken() {
        // The script keeps no state: R1 can be exchanged again and again, and A2 is accepted even
        // if no refresh took place. The two 401 texts differ on purpose, so a test can tell
        // whether the caller received the refusal of its own request or that of the refresh.
        harness.network().respond = [](const TestNetwork::Sent& sent) {
            if (sent.url.path().endsWith(QLatin1String("/auth/refresh"))) {
                return bodyOf(sent)[QLatin1String("refresh_token")] == QLatin1String("R1")
                           ? TestNetwork::json(200, R"({"access_token":"A2","refresh_token":"R2"})")
                           : TestNetwork::json(401, R"({"message":"expired"})");
            }
            return sent.header("Authorization") == "Bearer A2"
                       ? TestNetwork::json(200, R"({"counts":{}})")
                       : TestNetwork::json(401, R"({"message":"first refusal"})");
        };
    }

    // Members are destroyed in reverse order, so `owner` goes before the harness and its network.
    AccessHarness harness;
    QObject owner;
};

TEST_F(ApiClientTest, BaseAddressIsThePortalAddressAndApiJoinedAsText) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, "{}");
    };
    get(QStringLiteral("/main"));
    harness.access().clients().setApiBaseURL(portal + QLatin1Char('/'));
    get(QStringLiteral("/employees/42"));
    ASSERT_EQ(harness.network().sent().size(), 2);
    EXPECT_EQ(harness.network().sent()[0].url.toString(),
              QStringLiteral("http://portal.test/api/main"));
    EXPECT_EQ(harness.network().sent()[1].url.toString(),
              QStringLiteral("http://portal.test//api/employees/42"));
}

struct BearerCase {
    const char* path;
    // An empty string stands for a session without an access token.
    const char* accessToken;
    const char* expectedHeader; // nullptr: no header at all
};

class BearerHeader : public ApiClientTest, public testing::WithParamInterface<BearerCase> {};

TEST_P(BearerHeader, IsTheCurrentAccessTokenExceptOnTokenEndpoints) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, "{}");
    };
    session().login(signedIn(QString::fromLatin1(GetParam().accessToken), QStringLiteral("R")));
    ApiRequest request("GET", QString::fromLatin1(GetParam().path));
    // The caller brings its own header in lower case. HTTP header names ignore case, so the client
    // has to replace this one, or drop it where no header is expected; merely adding a second
    // would leave "Bearer stale" in the request.
    request.headers = {{"authorization", "Bearer stale"}};
    // Uses send() because the headers are set on an ApiRequest, which get() does not take.
    awaitResult([&](ApiCallback done) { client()->send(request, &owner, done); });

    ASSERT_EQ(harness.network().sent().size(), 1);
    const auto& sent = harness.network().sent().first();
    // Absence is checked separately from the value, because an empty header would still be a
    // header.
    if (GetParam().expectedHeader) {
        EXPECT_EQ(sent.header("Authorization"), QByteArray(GetParam().expectedHeader));
    } else {
        EXPECT_FALSE(sent.hasHeader("Authorization"));
    }
}

// The second row has "/auth/login" just inside its query, followed by an extra x, and still
// expects no header: the text counts wherever it stands in the path string. The last row shows
// that an empty token sends no header at all, not a bare "Bearer ".
INSTANTIATE_TEST_SUITE_P(Rules, BearerHeader,
                         testing::Values(BearerCase{"/main", "A1", "Bearer A1"},
                                         BearerCase{"/news?x=/auth/loginx", "A1", nullptr},
                                         BearerCase{"/auth/login", "A1", nullptr},
                                         BearerCase{"/auth/refresh", "A1", nullptr},
                                         BearerCase{"/main", "", nullptr}));

TEST_F(ApiClientTest, ExpiredTokenIsRefreshedOnceAndTheSameRequestRepeatedWithTheNewToken) {
    answerLikeAPortalWithExpiredToken();
    session().login(signedIn(QStringLiteral("A1"), QStringLiteral("R1")));
    // R0 differs from both R1 and R2, so the last check can tell an untouched store from one
    // rewritten during the sign-in or the refresh.
    harness.remember(portal, QStringLiteral("R0"));

    const ApiResult result = get(QStringLiteral("/main"));

    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(result.json[QLatin1String("counts")].isObject());
    const auto& sent = harness.network().sent();
    // Three requests: the GET refused with A1, the refresh POST, and the same GET repeated with
    // A2.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer A1");
    EXPECT_TRUE(sent[1].url.path().endsWith(QLatin1String("/api/auth/refresh")));
    EXPECT_EQ(sent[1].method, "POST");
    // The expired access token must not travel with the refresh; the refresh token in the body is
    // what identifies the session there.
    EXPECT_FALSE(sent[1].hasHeader("Authorization"));
    EXPECT_EQ(sent[2].url, sent[0].url);
    EXPECT_EQ(sent[2].header("Authorization"), "Bearer A2");
    EXPECT_EQ(session().accessToken(), QStringLiteral("A2"));
    EXPECT_EQ(session().refreshToken(), QStringLiteral("R2"));
    // A refresh that works is invisible to the user: no message is shown.
    EXPECT_TRUE(harness.notified().isEmpty());
    // The remembered token is the one of the sign-in, not the renewed one.
    EXPECT_EQ(harness.rememberedToken(), QStringLiteral("R0"));
}

TEST_F(ApiClientTest, RefusalAfterASuccessfulRefreshReachesTheCallerWithoutASecondRefresh) {
    // The refresh succeeds but the other path refuses even A2. A client that refreshed on each 401
    // would loop here without end.
    harness.network().respond = [](const TestNetwork::Sent& sent) {
        return sent.url.path().endsWith(QLatin1String("/auth/refresh"))
                   ? TestNetwork::json(200, R"({"access_token":"A2","refresh_token":"R2"})")
                   : TestNetwork::json(401, R"({"message":"no"})");
    };
    session().login(signedIn(QStringLiteral("A1"), QStringLiteral("R1")));

    const ApiResult result = get(QStringLiteral("/main"));

    EXPECT_EQ(result.status, 401);
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/auth/refresh")).size(), 1);
    // The original request and its single repetition.
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/main")).size(), 2);
    // The renewed token stays in the session: a refusal after a successful refresh is the caller's
    // matter and does not sign the user out.
    EXPECT_EQ(session().accessToken(), QStringLiteral("A2"));
    EXPECT_TRUE(harness.notified().isEmpty());
}

// `kind` is what the first request asks for, and `notified` is the full list of messages expected
// after both requests have failed.
struct RefusedRefreshCase {
    UnauthorizedAction kind;
    QStringList notified;
};

class RefusedRefresh : public ApiClientTest,
                       public testing::WithParamInterface<RefusedRefreshCase> {};

TEST_P(RefusedRefresh, EmptiesTheSessionRunsTheActionOnceAndCallersGetTheirFirstRefusal) {
    answerLikeAPortalWithExpiredToken();
    // The scripted portal exchanges just R1, so this token makes the refresh itself end in 401.
    session().login(signedIn(QStringLiteral("A1"), QStringLiteral("R-unknown")));
    harness.remember(portal, QStringLiteral("R0"));
    // Starts away from the sign-in page, so that arriving there proves the action ran.
    harness.navigator().go(PageNavigator::workspacePage);
    // With answers held, both requests leave with A1 before either refusal is seen. Otherwise the
    // first could finish its whole refresh before the second was even refused.
    harness.network().holdAnswers = true;
    std::optional<ApiResult> first, second;
    client(GetParam().kind)->get(QStringLiteral("/main"), &owner, [&](const ApiResult& r) {
        first = r;
    });
    client()->get(QStringLiteral("/news"), &owner, [&](const ApiResult& r) { second = r; });
    // Holding must stop before the release. The refresh is sent in reaction to the released
    // refusals, and its answer would otherwise be held too and the wait below would run out.
    harness.network().holdAnswers = false;
    harness.network().releaseHeld();
    waitUntil([&] { return first && second; });

    // Stops the test if the wait timed out, since reading an empty optional below would be
    // undefined behaviour.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 401);
    // The caller sees the 401 of its own request; the refresh's refusal would have read "expired".
    EXPECT_EQ(first->message({}), QStringLiteral("first refusal"));
    EXPECT_EQ(second->status, 401);
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/auth/refresh")).size(), 1);
    // The whole session is emptied, user fields included, not just the two tokens.
    EXPECT_EQ(session().values(), SessionValues{});
    EXPECT_EQ(harness.navigator().page(), PageNavigator::signInPage);
    EXPECT_EQ(harness.notified(), GetParam().notified);
    // A refused refresh leaves the token in the credential store alone.
    EXPECT_EQ(harness.rememberedToken(), QStringLiteral("R0"));
}

// In the Change row the second request still asks for ScreenData, yet no message is expected: one
// action runs for both requests, and it is the kind asked for first.
INSTANTIATE_TEST_SUITE_P(ActionKinds, RefusedRefresh,
                         testing::Values(
                             RefusedRefreshCase{
                                 UnauthorizedAction::ScreenData,
                                 {QStringLiteral("error: Вам нужно повторно войти в систему")}},
                             RefusedRefreshCase{UnauthorizedAction::Change, {}}));

TEST_F(ApiClientTest, RequestsRefusedTogetherShareOneRefreshAndAreEachSentAgain) {
    answerLikeAPortalWithExpiredToken();
    session().login(signedIn(QStringLiteral("A1"), QStringLiteral("R1")));
    // Keeps all three refusals back until the three requests are out, which makes them overlap on
    // one refresh.
    harness.network().holdAnswers = true;
    int answered = 0;
    for (const char* path : {"/main", "/news", "/files"}) {
        client()->get(QString::fromLatin1(path), &owner, [&](const ApiResult& r) {
            EXPECT_EQ(r.status, 200);
            ++answered;
        });
    }
    harness.network().holdAnswers = false;
    harness.network().releaseHeld();
    waitUntil([&] { return answered == 3; });

    EXPECT_EQ(answered, 3);
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/auth/refresh")).size(), 1);
    // 3 refused requests + 1 shared refresh + 3 repetitions = 7. A refresh for each refusal would
    // give 9.
    EXPECT_EQ(harness.network().sent().size(), 7);
}

struct EndedSessionCase {
    // Becomes part of the test's name, where GoogleTest accepts just letters, digits and
    // underscores.
    const char* name;
    bool duringTheRefresh; // else before the refusal arrives
    // Changes the session while the request is still open, either by signing out or by signing in
    // anew.
    std::function<void(Session&)> end;
};

class EndedSession : public ApiClientTest, public testing::WithParamInterface<EndedSessionCase> {};

TEST_P(EndedSession, LateRefusalOrRenewalLeavesTheSessionThereNowAlone) {
    answerLikeAPortalWithExpiredToken();
    session().login(signedIn(QStringLiteral("A1"), QStringLiteral("R1")));
    harness.navigator().go(PageNavigator::workspacePage);
    harness.network().holdAnswers = true;
    std::optional<ApiResult> result;
    client()->get(QStringLiteral("/main"), &owner, [&](const ApiResult& r) { result = r; });
    if (GetParam().duringTheRefresh) {
        // Holding is still on, so this delivers the refusal of /main and then catches the answer
        // to the refresh it triggers. That is why the held count is 1 again, and the session can
        // be ended exactly between the refresh and its answer.
        harness.network().releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return harness.network().heldCount() == 1; }));
        ASSERT_EQ(harness.network().sentTo(QStringLiteral("/auth/refresh")).size(), 1);
    }
    GetParam().end(session());
    // Taken after the session was ended: it is this state, empty or newly signed in, that the late
    // answer must leave as it is.
    const SessionValues now = session().values();
    harness.network().holdAnswers = false;
    harness.network().releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));

    // The caller still gets an answer, its original refusal, instead of waiting for a session that
    // no longer exists.
    EXPECT_EQ(result->status, 401);
    EXPECT_EQ(session().values(), now);
    // No repetition: sending it again would run one session's request under another session's
    // token.
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/main")).size(), 1);
    // A refusal that arrives after the session has ended does not start a refresh; one already
    // under way is not followed by another.
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/auth/refresh")).size(),
              GetParam().duringTheRefresh ? 1 : 0);
    EXPECT_TRUE(harness.notified().isEmpty());
    // The sign-in action must not run either, or a user who has just signed in would be thrown out
    // by an old request.
    EXPECT_EQ(harness.navigator().page(), PageNavigator::workspacePage);
}

// In the last row the same user "7" signs in again and just the tokens differ, so comparing user
// ids would not notice the change. The late renewal A2/R2 must not overwrite B1/S1.
INSTANTIATE_TEST_SUITE_P(
    Ends, EndedSession,
    testing::Values(EndedSessionCase{"signed_out_before_the_refusal", false,
                                     [](Session& session) { session.logout(); }},
                    EndedSessionCase{"another_user_before_the_refusal", false,
                                     [](Session& session) {
                                         SessionValues other =
                                             signedIn(QStringLiteral("B1"), QStringLiteral("S1"));
                                         // Another id than the "7" of signedIn(), which makes this
                                         // a different user and not a new sign-in of the same one.
                                         other.id = QStringLiteral("8");
                                         session.login(other);
                                     }},
                    EndedSessionCase{"signed_out_during_the_refresh", true,
                                     [](Session& session) { session.logout(); }},
                    EndedSessionCase{"signed_in_again_during_the_refresh", true,
                                     [](Session& session) {
                                         session.login(
                                             signedIn(QStringLiteral("B1"), QStringLiteral("S1")));
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, MultipartCarriesFieldsAndFilesWithTheirOwnNamesAndTypes) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(201, "{}");
    };
    // The members are name, bytes, file name, content type and path of a file on disk. A part with
    // just the first two is a plain field. The explicit length 6 keeps the zero byte, at which a C
    // string would end.
    const QList<MultipartPart> parts{
        {"title", QStringLiteral("Новость").toUtf8(), {}, {}, {}},
        {"file",
         QByteArray("%PDF\x00\x01", 6),
         QStringLiteral("отчёт \"1\".pdf"),
         "application/pdf",
         {}},
    };
    const ApiResult result = awaitResult([&](ApiCallback done) {
        client()->post(QStringLiteral("/files/upload"), ApiBody::multipart(parts), &owner, done);
    });

    EXPECT_EQ(result.status, 201);
    const auto& sent = harness.network().sent().first();
    EXPECT_TRUE(sent.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // The blank line follows the name directly, so a plain field carries neither a file name nor a
    // content type.
    EXPECT_TRUE(sent.body.contains("Content-Disposition: form-data; name=\"title\"\r\n\r\n" +
                                   QStringLiteral("Новость").toUtf8()));
    // A quote would end the quoted file name early, so it is written as %22, while the Cyrillic
    // letters stay raw UTF-8.
    EXPECT_TRUE(sent.body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"" +
                                   QStringLiteral("отчёт %221%22.pdf").toUtf8() + '"'));
    EXPECT_TRUE(sent.body.contains("Content-Type: application/pdf"));
    EXPECT_TRUE(sent.body.contains(QByteArray("%PDF\x00\x01", 6)));
}

TEST_F(ApiClientTest, AFileIsReadWhileSendingAndAVanishedOneSendsNothing) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(201, "{}");
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("данные.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 300 * 1024 + 4 = 307204 bytes, so the file is far larger than a token sample and its tail is
    // checked along with the rest.
    const QByteArray bytes = QByteArray(300 * 1024, 'x') + QByteArray("\x00end", 4);
    file.write(bytes);
    // Closing flushes the buffered bytes; the client opens the file by its path and would
    // otherwise miss the end.
    file.close();
    // The bytes are empty and the path is set, so the content is read from disk when the request
    // is sent. The same list can therefore serve both posts below, with different results.
    const QList<MultipartPart> parts{{"files", {}, QStringLiteral("данные.bin"), {}, path}};

    const ApiResult sent = awaitResult([&](ApiCallback done) {
        client()->post(QStringLiteral("/files/upload"), ApiBody::multipart(parts), &owner, done);
    });
    EXPECT_EQ(sent.status, 201);
    EXPECT_TRUE(harness.network().sent().first().body.contains(bytes));

    ASSERT_TRUE(QFile::remove(path));
    const ApiResult vanished = awaitResult([&](ApiCallback done) {
        client()->post(QStringLiteral("/files/upload"), ApiBody::multipart(parts), &owner, done);
    });
    EXPECT_FALSE(vanished.hasAnswer());
    // Still the one upload from before: the missing file is noticed before anything reaches the
    // network, so no upload with an empty part goes out.
    EXPECT_EQ(harness.network().sent().size(), 1) << "nothing went out";
}

TEST_F(ApiClientTest, JsonBodiesAreSentAsJson) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, "{}");
    };
    awaitResult([&](ApiCallback done) {
        client()->patch(QStringLiteral("/news/5"),
                        ApiBody::json(QJsonObject{{QStringLiteral("title"), QStringLiteral("Т")}}),
                        &owner, done);
    });
    const auto& sent = harness.network().sent().first();
    EXPECT_EQ(sent.method, "PATCH");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(bodyOf(sent)[QLatin1String("title")], QStringLiteral("Т"));
}

TEST_F(ApiClientTest, RawBytesAnswerKeepsTheBytesAndTheHeaders) {
    // The length is given because the data holds a zero byte; 0xFF also makes it invalid UTF-8, so
    // any detour through text would change it.
    const QByteArray bytes("\x89PNG\r\n\x00\xff", 8);
    harness.network().respond = [&](const TestNetwork::Sent&) {
        return TestNetwork::Answer{
            200, bytes, {{"Content-Disposition", "attachment; filename=\"a.png\""}}, false};
    };
    ApiRequest request("GET", QStringLiteral("/files/download/3"));
    request.answer = AnswerType::Bytes;
    const ApiResult result =
        awaitResult([&](ApiCallback done) { client()->send(request, &owner, done); });

    EXPECT_EQ(result.body, bytes);
    // Sent as "Content-Disposition" and asked for in lower case: the lookup ignores case.
    EXPECT_EQ(result.header("content-disposition"), "attachment; filename=\"a.png\"");
    // With AnswerType::Bytes the body is not offered as JSON, and undefined is how the result says
    // so.
    EXPECT_TRUE(result.json.isUndefined());
}

TEST_F(ApiClientTest, QueryValuesAreFullyEncoded) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, "[]");
    };
    QUrlQuery query;
    // A raw "&" would split the value into two parameters, and many servers read a raw "+" as a
    // space. Hence "C++ & Ко" must leave as C%2B%2B%20%26%20 followed by the UTF-8 bytes of "Ко".
    query.addQueryItem(QStringLiteral("q"), QStringLiteral("C++ & Ко"));
    get(QStringLiteral("/search"), query);
    EXPECT_EQ(harness.network().sent().first().url.query(QUrl::FullyEncoded),
              QStringLiteral("q=C%2B%2B%20%26%20%D0%9A%D0%BE"));
}

struct MessageCase {
    int status;
    const char* body;
    const char* expected;
};

class ErrorMessage : public testing::TestWithParam<MessageCase> {};

// The result is filled in by hand, as message() needs no client or network, just the stored body.
TEST_P(ErrorMessage, IsTheMessageOfTheBodyOrTheFallback) {
    ApiResult result;
    result.status = GetParam().status;
    result.body = GetParam().body;
    EXPECT_EQ(result.message(QStringLiteral("fallback")), QString::fromUtf8(GetParam().expected));
}

// The fallback is used for a missing "message", one that is not a string, an empty one, a body
// that is not JSON and no body at all.
INSTANTIATE_TEST_SUITE_P(Bodies, ErrorMessage,
                         testing::Values(MessageCase{401,
                                                     R"({"message":"Неверная почта или пароль"})",
                                                     "Неверная почта или пароль"},
                                         MessageCase{400, R"({"error":"x"})", "fallback"},
                                         MessageCase{400, R"({"message":["a","b"]})", "fallback"},
                                         MessageCase{400, R"({"message":""})", "fallback"},
                                         MessageCase{502, "<html>Bad gateway</html>", "fallback"},
                                         MessageCase{0, "", "fallback"}));

struct BodyCase {
    const char* name;
    int status;
    QByteArray body;
};

// Big answers are read on a worker thread; the caller gets exactly what reading at once gives.
class ReadOffThread : public ApiClientTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(ReadOffThread, GivesWhatReadingAtOnceGives) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(GetParam().status, GetParam().body);
    };
    // The highest possible limit keeps this read on the calling thread; the zero set afterwards
    // lowers it so that even these short bodies go to the worker. The two results must then match
    // field by field.
    harness.access().transport().setOffThreadJsonBytes(std::numeric_limits<qsizetype>::max());
    const ApiResult atOnce = get(QStringLiteral("/employees"));
    harness.access().transport().setOffThreadJsonBytes(0);
    const ApiResult onWorker = get(QStringLiteral("/employees"));
    EXPECT_EQ(onWorker.status, atOnce.status);
    EXPECT_EQ(onWorker.body, atOnce.body);
    EXPECT_EQ(onWorker.json, atOnce.json);
    EXPECT_EQ(onWorker.json.isUndefined(), atOnce.json.isUndefined());
    EXPECT_EQ(onWorker.message(QStringLiteral("fallback")),
              atOnce.message(QStringLiteral("fallback")));
}

// "Cut" ends in the middle of a string and "DeepNesting" opens 5000 arrays, more than Qt's parser
// accepts, so failures to parse have to agree between both ways as well.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ReadOffThread,
    testing::Values(BodyCase{"List", 200, R"([{"id":"1","fullName":"Анна"},{"id":"2"}])"},
                    BodyCase{"Object", 200, R"({"counts":{"news":3}})"},
                    BodyCase{"Error", 400, R"({"message":"Нет доступа"})"},
                    BodyCase{"Cut", 200, R"([{"id":"1","fullName":"Ан)"},
                    BodyCase{"Scalar", 200, "42"}, BodyCase{"Markup", 502, "<html>Bad</html>"},
                    BodyCase{"DeepNesting", 200, QByteArray(5000, '[') + QByteArray(5000, ']')},
                    BodyCase{"Empty", 200, ""}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, ABigAnswerReadOnTheWorkerNeverReachesACallerThatIsGone) {
    // Big enough that reading it takes a while on any machine.
    QByteArray body = "[";
    for (int n = 0; n < 200'000; ++n) {
        body += R"({"id":")" + QByteArray::number(n) + R"(","fullName":"Кузнецова Мария"},)";
    }
    // Each object added in the loop ends with a comma; the empty object closes the list without
    // leaving a trailing one.
    body += "{}]";
    harness.network().respond = [body](const TestNetwork::Sent&) {
        return TestNetwork::json(200, body);
    };
    // Owned by pointer so that it can be destroyed in the middle of the test, unlike the fixture's
    // `owner`.
    auto caller = std::make_unique<QObject>();
    bool answered = false;
    client()->get(QStringLiteral("/employees"), caller.get(),
                  [&](const ApiResult&) { answered = true; });
    // Waits for the moment the worker is busy. `answered` is also a way out, because a quick
    // machine may finish between two looks at the pool.
    ASSERT_TRUE(waitUntil(
        [&] { return QThreadPool::globalInstance()->activeThreadCount() > 0 || answered; }));
    if (answered) {
        GTEST_SKIP() << "the machine read the answer before the caller could go";
    }
    // The caller goes while the worker may still be reading. waitForDone() then blocks without
    // running events, so a result queued for this thread is still undelivered afterwards.
    caller.reset();
    QThreadPool::globalInstance()->waitForDone();
    // Runs the event loop, giving a queued answer its chance to arrive; without this the check
    // below would pass for any implementation.
    QTest::qWait(20);
    EXPECT_FALSE(answered);
}

TEST_F(ApiClientTest, AddressWithoutWebSchemeFailsWithoutAnAnswerAndSendsNothing) {
    // QUrl takes "localhost" for the scheme here. validateUrl() accepts this very text, so the
    // client has to cope with it.
    harness.access().clients().setApiBaseURL(QStringLiteral("localhost:8080"));
    const ApiResult result = get(QStringLiteral("/main"));
    EXPECT_FALSE(result.hasAnswer());
    EXPECT_TRUE(harness.network().sent().isEmpty());
}

TEST_F(ApiClientTest, OneClientUntilTheBaseAddressChangesAndDroppedClientsStillAnswer) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(200, "{}");
    };
    ApiClient* first = client(UnauthorizedAction::Change);
    // The kind of action is not part of what the cache tells clients apart by.
    EXPECT_EQ(client(UnauthorizedAction::ScreenData), first);

    std::optional<ApiResult> inFlight;
    first->get(QStringLiteral("/main"), &owner, [&](const ApiResult& r) { inFlight = r; });
    // Replaces the client while its request is open. `first` is not used after this point, since
    // the cache has let go of it.
    harness.access().clients().setApiBaseURL(QStringLiteral("http://other.test"));
    // Setting the base address also stores it as the portal address, without the "/api" that the
    // client adds.
    EXPECT_EQ(harness.access().keys().portalUrl(), QStringLiteral("http://other.test"));
    ApiClient* second = client();
    EXPECT_EQ(second->baseUrl(), QStringLiteral("http://other.test/api"));

    waitUntil([&] { return inFlight.has_value(); });
    // value_or turns a timed-out wait into a failed comparison instead of a read from an empty
    // optional.
    EXPECT_EQ(inFlight.value_or(ApiResult{}).status, 200);
}

} // namespace
