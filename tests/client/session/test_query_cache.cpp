/*
 * Drives the query cache and the screens that read from it against a scripted network and a clock
 * moved by hand, checking which requests go out and what a screen shows meanwhile. A test sets the
 * answers, opens a ScreenQuery on a path and lets the answers arrive, then moves the clock to set
 * off retries or expiry. Answers need the event loop and retries need the clock, so tests settle
 * before they advance and settle again before they count. The gzip helpers have plain tests, a
 * hanging portal is met over real connections, and a parameterised suite changes the account.
 */
#include "AccessHarness.h"
#include "ApiClientCache.h"
#include "FaultyPortal.h"
#include "GzipBytes.h"
#include "NetworkWatch.h"
#include "PersistedKeys.h"
#include "QtPrinters.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "SignOut.h"
#include "Waiting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltan::session;

using namespace veltan::shell;

namespace {

// The responder looks up `answers` by URL path each time it is called, so a changed entry affects
// later requests of the same test, and a path without an entry gets 200 with an empty object. A
// test that assigns its own responder takes this lookup out of use.
class QueryCacheTest : public testing::Test {
protected:
    QueryCacheTest() {
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        harness.network().respond = [this](const TestNetwork::Sent& sent) {
            return answers.value(sent.url.path(), TestNetwork::json(200, "{}"));
        };
    }

    QueryCache& cache() { return harness.access().queries(); }
    ManualScheduler& clock() { return *harness.manualClock(); }
    // Takes the path as a screen gives it, while `answers` is keyed by the full URL path: "/main"
    // here is "/api/main" there.
    int sentTo(const char* path) {
        return int(harness.network().sentTo(QString::fromLatin1(path)).size());
    }
    // Lets every request sent so far get its answer.
    void settle() {
        // The wait ends when the count of answers has caught up with the count of requests, so
        // tests that hold answers back release them before they call this.
        waitUntil([this] {
            return harness.network().answeredCount() == harness.network().sent().size();
        });
        QCoreApplication::processEvents();
    }
    // The returned pointer is the open screen: destroying it closes the screen, so
    // show(path).reset() opens, loads and closes one and leaves its answer in the cache.
    std::unique_ptr<ScreenQuery> show(const char* path) {
        auto query = std::make_unique<ScreenQuery>(&cache());
        query->setPath(QString::fromLatin1(path));
        settle();
        return query;
    }

    AccessHarness harness;
    QHash<QString, TestNetwork::Answer> answers;
};

TEST_F(QueryCacheTest, FailedRequestIsRetriedThreeTimesAfterOneTwoAndFourSeconds) {
    answers[QStringLiteral("/api/main")] = TestNetwork::json(503, "{}");
    const auto home = show("/main");
    EXPECT_EQ(sentTo("/main"), 1);

    // Each delay is tested from both sides. For the first, 999 ms pass and the count is still 1,
    // then one more millisecond makes it 2. The next delay starts when that try has failed, which
    // is why settle() comes before the following advance.
    for (const auto& [delay, expectedAfter] :
         std::initializer_list<std::pair<int, int>>{{1000, 2}, {2000, 3}, {4000, 4}}) {
        clock().advance(delay - 1);
        settle();
        EXPECT_EQ(sentTo("/main"), expectedAfter - 1);
        EXPECT_TRUE(home->loading());
        clock().advance(1);
        settle();
        EXPECT_EQ(sentTo("/main"), expectedAfter);
    }
    clock().advance(60 * 1000);
    settle();
    EXPECT_EQ(sentTo("/main"), 4);
    EXPECT_TRUE(home->error());
    EXPECT_FALSE(home->loading());
    EXPECT_FALSE(home->hasData());
}

TEST_F(QueryCacheTest, RetrySucceedsAndShowsTheAnswer) {
    int calls = 0;
    harness.network().respond = [&](const TestNetwork::Sent&) {
        return ++calls < 3 ? TestNetwork::refused()
                           : TestNetwork::json(200, R"({"counts":{"news":3}})");
    };
    const auto home = show("/main");
    clock().advance(1000);
    settle();
    clock().advance(2000);
    settle();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(home->error());
    EXPECT_EQ(home->data().toMap()[QStringLiteral("counts")].toMap()[QStringLiteral("news")], 3);
}

TEST_F(QueryCacheTest, RefusedSessionAndClosedScreensAreNotRetried) {
    answers[QStringLiteral("/api/main")] = TestNetwork::json(401, "{}");
    answers[QStringLiteral("/api/news")] = TestNetwork::json(500, "{}");
    const auto home = show("/main");
    auto news = show("/news");
    // The first try has already failed here, as show() settles, so closing the screen has to drop
    // a retry that is waiting. Ten seconds exceed the first delay of one second, so a surviving
    // retry would raise the count to 2.
    news.reset();
    clock().advance(10 * 1000);
    settle();
    EXPECT_EQ(sentTo("/main"), 1);
    EXPECT_EQ(sentTo("/news"), 1);
    EXPECT_TRUE(home->error());
}

// A portal that refuses the request refuses it again: 4xx answers fail at once, while the
// portal's own trouble (5xx) is tried again.
TEST_F(QueryCacheTest, OnlyTransportFailuresAndServerErrorsAreRetried) {
    for (const auto& [status, sent] : std::initializer_list<std::pair<int, int>>{
             {400, 1}, {403, 1}, {404, 1}, {413, 1}, {429, 1}, {500, 4}, {503, 4}}) {
        const QString path = QStringLiteral("/status%1").arg(status);
        answers[QStringLiteral("/api") + path] = TestNetwork::json(status, "{}");
        const auto query = show(path.toLatin1().constData());
        // Five seconds exceed the longest delay, and the next retry is set up only once the last
        // try has failed, so a round brings at most one retry. Three rounds take a 500 from 1
        // request to 4, and the fourth round shows that it ends there.
        for (int round = 0; round < 4; ++round) {
            clock().advance(5 * 1000);
            settle();
        }
        EXPECT_EQ(sentTo(path.toLatin1().constData()), sent) << status;
        EXPECT_TRUE(query->error()) << status;
    }
}

TEST_F(QueryCacheTest, ShownAgainTheLastAnswerIsThereAtOnceAndReplacedByTheNewOne) {
    answers[QStringLiteral("/api/news")] = TestNetwork::json(200, R"([{"id":"1"}])");
    show("/news").reset();
    answers[QStringLiteral("/api/news")] = TestNetwork::json(200, R"([{"id":"1"},{"id":"2"}])");
    harness.network().holdAnswers = true;

    ScreenQuery again(&cache());
    again.setPath(QStringLiteral("/news"));
    EXPECT_EQ(again.data().toList().size(), 1);
    EXPECT_TRUE(again.loading());
    EXPECT_EQ(sentTo("/news"), 2);

    harness.network().releaseHeld();
    settle();
    EXPECT_EQ(again.data().toList().size(), 2);
    EXPECT_FALSE(again.loading());
}

// An answer kept as bytes: asked for gzipped and kept so, read whole by what screens make of it;
// the same bytes again are no news, other bytes are; an encoding not asked for, or a "gzip" body
// that is none, is no answer.
std::shared_ptr<const QByteArray> keepAll(const QByteArray& bytes) {
    return std::make_shared<const QByteArray>(bytes);
}

TEST_F(QueryCacheTest, BytesComeGzippedAndAreReadWholeWhereTheyAreRead) {
    // Each item takes 10 bytes, since n % 10 keeps the id to one digit. With 39999 commas and two
    // brackets that makes 440001 bytes, which has to exceed offThreadBytes for the reading on a
    // worker below.
    QByteArray list = "[";
    for (int n = 0; n < 40000; ++n) {
        list += QByteArray(n ? "," : "") + R"({"id":")" + QByteArray::number(n % 10) + R"("})";
    }
    list += "]";
    ASSERT_GT(list.size(), offThreadBytes);
    const auto gzipped = [](const QByteArray& bytes, const QByteArray& encoding = "gzip") {
        TestNetwork::Answer answer = TestNetwork::json(200, gzip(bytes));
        answer.headers.append({"Content-Encoding", encoding});
        return answer;
    };
    answers[QStringLiteral("/api/employees")] = gzipped(list);

    ScreenQuery query(&cache());
    // The form is set before the path because setting the path sends the request, and that first
    // request already has to offer gzip.
    query.setAnswerForm(AnswerForm::Bytes);
    query.setPath(QStringLiteral("/employees"));
    settle();
    ASSERT_EQ(harness.network().sent().size(), 1);
    EXPECT_EQ(harness.network().sent().last().header("Accept-Encoding"), "gzip");
    ASSERT_TRUE(query.hasData());
    EXPECT_EQ(query.answer().toArray().size(), 40000) << "the JSON answer is there if asked for";

    std::shared_ptr<const QByteArray> read;
    query.madeOf<QByteArray>(&keepAll, offThreadBytes, &query,
                             [&](std::shared_ptr<const QByteArray> made) { read = made; });
    ASSERT_TRUE(waitUntil([&] { return read != nullptr; })) << "read on a worker";
    EXPECT_EQ(*read, list);

    int changes = 0;
    QObject::connect(&query, &ScreenQuery::dataChanged, [&] { ++changes; });
    const quint64 generation = query.answerGeneration();
    query.refetch();
    settle();
    EXPECT_EQ(changes, 0) << "the same bytes again";
    EXPECT_EQ(query.answerGeneration(), generation);

    QByteArray changed = list;
    // The list ends in "9"}], so the fourth byte from the end is the digit of the last id. Turning
    // 9 into 7 keeps the length and the JSON valid, so the difference shows in the content alone.
    changed[changed.size() - 4] = '7';
    answers[QStringLiteral("/api/employees")] = TestNetwork::json(200, changed);
    query.refetch();
    settle();
    EXPECT_EQ(changes, 1) << "plain bytes are taken as they are";
    EXPECT_EQ(query.bytes(), changed);

    // The first body is good gzip labelled br, the second plain JSON labelled gzip. The error has
    // to show without the clock moving, so before any retry delay could pass.
    for (const TestNetwork::Answer& refused :
         {gzipped(list, "br"), TestNetwork::Answer{200, list, {{"Content-Encoding", "gzip"}}}}) {
        answers[QStringLiteral("/api/employees")] = refused;
        query.refetch();
        settle();
        EXPECT_TRUE(query.error());
        EXPECT_EQ(query.bytes(), changed) << "the last good answer stays";
    }
}

// A gzip body of more than a few kilobytes is read on a worker whatever its trailer claims, and a
// bomb unpacks to nothing there rather than to gigabytes.
TEST_F(QueryCacheTest, AGzipBombIsNeitherUnpackedOnTheWindowsThreadNorWhole) {
    // 64 MiB of blanks. Deflate packs about 1000 to 1 at best, so the packed body still has some
    // 65 KB, well above the few kilobytes that may be read at once.
    QByteArray bomb = gzip(QByteArray(64 << 20, ' '));
    // A gzip stream ends with its unpacked size as four little-endian bytes; 10 00 00 00 reads as
    // 16. The explicit length 4 is needed because the literal holds zero bytes.
    bomb.replace(bomb.size() - 4, 4, QByteArray("\x10\0\0\0", 4)); // "16 bytes"
    TestNetwork::Answer answer = TestNetwork::json(200, bomb);
    answer.headers.append({"Content-Encoding", QByteArray("gzip")});
    answers[QStringLiteral("/api/employees")] = answer;

    ScreenQuery query(&cache());
    query.setAnswerForm(AnswerForm::Bytes);
    query.setPath(QStringLiteral("/employees"));
    settle();
    ASSERT_TRUE(query.hasData());
    std::shared_ptr<const QByteArray> read;
    query.madeOf<QByteArray>(&keepAll, offThreadBytes, &query,
                             [&](std::shared_ptr<const QByteArray> made) { read = made; });
    EXPECT_EQ(read, nullptr) << "not read at once";
    ASSERT_TRUE(waitUntil([&] { return read != nullptr; }));
    EXPECT_TRUE(read->isEmpty());
}

// Unpacking refuses what is no gzip stream, one cut short, one that unpacks beyond its limit and
// one that unpacks beyond 10 MiB at more than 40 to 1; several members one after the other are
// one stream.
TEST(GzipBytes, UnpacksOnlyWholeStreamsWithinTheirLimit) {
    // Ten Cyrillic letters of two bytes and a blank are 21 bytes, so the text has 105000. That
    // lies far below 10 MiB, so the ratio rule doesn't touch it however well it packs.
    const QByteArray text = QByteArray("Сотрудники ").repeated(5000);
    EXPECT_EQ(gunzip(gzip(text), text.size()), text);
    EXPECT_EQ(gzipNamedSize(gzip(text)), text.size());
    EXPECT_EQ(gunzip(gzip(text) + gzip("!"), 1 << 20), text + "!");
    EXPECT_EQ(gunzip(gzip(text), text.size() - 1), std::nullopt);
    const QByteArray packed = gzip(text);
    // The trailer with checksum and size takes 8 bytes, so cutting 9 also removes the last byte of
    // the packed data.
    EXPECT_EQ(gunzip(packed.left(packed.size() - 9), 1 << 20), std::nullopt);
    EXPECT_EQ(gunzip("[1,2,3]", 1 << 20), std::nullopt);
    EXPECT_EQ(gunzip({}, 1 << 20), std::nullopt);
    // 11 MiB is within the limit of 1 GiB, so it is the ratio that refuses this one: blanks pack
    // far tighter than 40 to 1.
    EXPECT_EQ(gunzip(gzip(QByteArray(11 << 20, ' ')), 1 << 30), std::nullopt) << "a bomb";
}

// A tagged answer is asked for again with its tag; a 304 keeps what is shown and counts as a
// fresh answer (no error, no retry). Untagged answers are asked for plainly, as before.
TEST_F(QueryCacheTest, ATaggedAnswerIsRevalidatedAndA304CountsAsFresh) {
    harness.network().respond = [](const TestNetwork::Sent& sent) {
        if (sent.url.path() == QStringLiteral("/api/main")) {
            return TestNetwork::json(200, R"({"counts":{}})");
        }
        // The 304 carries no body, so the one item the screen shows afterwards can only be the
        // kept one.
        if (sent.header("If-None-Match") == "\"t1\"") {
            return TestNetwork::Answer{304, {}, {{"ETag", "\"t1\""}}};
        }
        auto answer = TestNetwork::json(200, R"([{"id":"1"}])");
        answer.headers.append(qMakePair(QByteArray("ETag"), QByteArray("\"t1\"")));
        return answer;
    };
    show("/news").reset();
    show("/main").reset();
    const auto news = show("/news");
    const auto home = show("/main");
    const auto sentNews = harness.network().sentTo(QStringLiteral("/news"));
    ASSERT_EQ(sentNews.size(), 2);
    EXPECT_TRUE(sentNews[0].header("If-None-Match").isEmpty());
    EXPECT_EQ(sentNews[1].header("If-None-Match"), "\"t1\"");
    EXPECT_EQ(news->data().toList().size(), 1);
    EXPECT_FALSE(news->loading());
    EXPECT_FALSE(news->error());
    clock().advance(10 * 1000);
    settle();
    EXPECT_EQ(sentTo("/news"), 2);
    for (const auto& sent : harness.network().sentTo(QStringLiteral("/main"))) {
        EXPECT_TRUE(sent.header("If-None-Match").isEmpty());
    }
}

TEST_F(QueryCacheTest, AnswerIsKeptFiveMinutesAfterTheLastScreenShowingItCloses) {
    auto first = show("/main");
    auto second = show("/main");
    EXPECT_EQ(sentTo("/main"), 2);
    first.reset();
    clock().advance(QueryCache::retentionMs);
    EXPECT_EQ(cache().size(), 1);

    second.reset();
    clock().advance(QueryCache::retentionMs - 1);
    settle();
    EXPECT_EQ(cache().size(), 1);
    // Shown and closed again within the time: the time starts over.
    show("/main").reset();
    // Had the time not started over, one millisecond would have been left and this advance would
    // have dropped the answer.
    clock().advance(QueryCache::retentionMs - 1);
    settle();
    EXPECT_EQ(cache().size(), 1);
    clock().advance(1);
    settle();
    EXPECT_EQ(cache().size(), 0);

    harness.network().holdAnswers = true;
    ScreenQuery later(&cache());
    later.setPath(QStringLiteral("/main"));
    EXPECT_FALSE(later.hasData());
}

TEST_F(QueryCacheTest, ReconnectionRefetchesOnlyWhatIsShown) {
    const auto home = show("/main");
    show("/news").reset();
    // A report of being online with no offline report before it is no reconnection and sends
    // nothing.
    harness.access().network().reportOnline(true);
    settle();
    EXPECT_EQ(sentTo("/main"), 1);

    harness.access().network().reportOnline(false);
    harness.access().network().reportOnline(true);
    settle();
    EXPECT_EQ(sentTo("/main"), 2);
    EXPECT_EQ(sentTo("/news"), 1);
}

TEST_F(QueryCacheTest, ScreenQueryShowsWhileActiveAndKeysByPathAndQuery) {
    ScreenQuery search(&cache());
    // Made inactive first, since an active query sends as soon as it has a path. Activation then
    // sends one request with path and query as they stand.
    search.setActive(false);
    search.setPath(QStringLiteral("/search"));
    search.setQuery({{QStringLiteral("q"), QStringLiteral("отчёт")}});
    settle();
    EXPECT_EQ(sentTo("/search"), 0);

    search.setActive(true);
    settle();
    search.setQuery({{QStringLiteral("q"), QStringLiteral("план")}});
    settle();
    const auto sent = harness.network().sentTo(QStringLiteral("/search"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(QUrlQuery(sent[1].url).queryItemValue(QStringLiteral("q")), QStringLiteral("план"));
    EXPECT_EQ(cache().size(), 2);
}

TEST(QueryCacheFaults, HangingPortalFailsEachTryAndEndsInError) {
    FaultyPortal hanging;
    ASSERT_TRUE(hanging.isListening());
    AccessHarness harness(AccessHarness::Clock::Manual, std::chrono::milliseconds(200));
    ManualScheduler& clock = *harness.manualClock();
    harness.access().keys().setPortalUrl(hanging.address());
    ScreenQuery home(&harness.access().queries());
    home.setPath(QStringLiteral("/main"));

    // The 200 ms of a try run in real time, the retry delays on the manual clock. The clock may be
    // moved only once the retry is pending; moved earlier, it would pass before there is anything
    // to set off.
    for (const int delay : QueryCache::retryDelaysMs) {
        // The try times out and its retry waits on the clock.
        ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() == 1; }));
        EXPECT_TRUE(home.loading());
        clock.advance(delay);
    }
    ASSERT_TRUE(waitUntil([&] { return !home.loading(); }));
    EXPECT_TRUE(home.error());
    EXPECT_EQ(hanging.requests().size(), 4);
    EXPECT_TRUE(waitUntil([&] { return hanging.openConnections() == 0; }));
}

SessionValues account(const QString& id, const QString& token) {
    return {id, {}, {}, QStringLiteral("EMPLOYEE"), {}, token, QStringLiteral("R") + token};
}

// Who takes over from user "1" signed in on http://portal.test.
struct AccountChangeCase {
    const char* name;
    bool signOutFirst;
    const char* portal; // nullptr: the same portal
    const char* user;
    const char* token;
};

// The portal answers each request with whose it is: host and bearer token.
class AccountChange : public QueryCacheTest, public testing::WithParamInterface<AccountChangeCase> {
protected:
    // Replaces the base fixture's responder. "/news" fails for good so that a retry is waiting;
    // other paths say who asked, for instance "portal.test Bearer A", which makes an answer given
    // to the old account recognisable.
    AccountChange() {
        harness.network().respond = [](const TestNetwork::Sent& sent) {
            if (sent.url.path().endsWith(QLatin1String("/news"))) {
                return TestNetwork::json(503, "{}");
            }
            return TestNetwork::json(200, R"({"who":")" + sent.url.host().toUtf8() + ' ' +
                                              sent.header("Authorization") + R"("})");
        };
        session().login(account(QStringLiteral("1"), QStringLiteral("A")));
    }

    Session& session() { return harness.access().session(); }
    // The order matters: the old account leaves first, then the portal changes, and login comes
    // last, so the new account signs in on the portal it belongs to.
    void changeAccount() {
        const AccountChangeCase& change = GetParam();
        if (change.signOutFirst) {
            signOut(harness.access().keys(), session(), harness.navigator());
        }
        if (change.portal) {
            harness.access().clients().setApiBaseURL(QString::fromLatin1(change.portal));
        }
        session().login(
            account(QString::fromLatin1(change.user), QString::fromLatin1(change.token)));
    }
    static QString whoIn(const ScreenQuery& query) {
        return query.data().toMap().value(QStringLiteral("who")).toString();
    }
};

TEST_P(AccountChange, EndsEverythingOfTheOldAccount) {
    const auto home = show("/main");
    ASSERT_EQ(whoIn(*home), QStringLiteral("portal.test Bearer A"));
    show("/employees").reset();           // kept for its retention time
    const auto news = show("/news");      // failed, its first retry waits
    harness.network().holdAnswers = true; // the home's next answer is under way
    home->refetch();
    ASSERT_EQ(harness.network().heldCount(), 1);

    changeAccount();

    // Nothing of the old account is kept or shown, also not by the screens still open.
    EXPECT_EQ(cache().size(), 0);
    EXPECT_FALSE(home->hasData());
    EXPECT_FALSE(home->loading());
    // Its late answer and its retries land nowhere.
    harness.network().releaseHeld();
    settle();
    clock().advance(10 * 1000);
    settle();
    EXPECT_FALSE(home->hasData());
    EXPECT_FALSE(news->loading());
    EXPECT_EQ(sentTo("/news"), 1);

    // Shown again, the screens start empty and get only the new account's answer.
    ScreenQuery employees(&cache());
    employees.setPath(QStringLiteral("/employees"));
    EXPECT_FALSE(employees.hasData());
    ScreenQuery again(&cache());
    again.setPath(QStringLiteral("/main"));
    EXPECT_FALSE(again.hasData());
    harness.network().releaseHeld();
    settle();
    // The host is read from the keys, while changeAccount() sets another portal through the
    // clients, so the check also requires that both agree. The last case expects "other.test
    // Bearer B".
    EXPECT_EQ(whoIn(again), QUrl(harness.access().keys().portalUrl()).host() +
                                QStringLiteral(" Bearer ") + QString::fromLatin1(GetParam().token));
}

// The second case signs the same id in again and the fourth uses the same id on another portal: an
// equal id alone mustn't carry answers over.
INSTANTIATE_TEST_SUITE_P(
    Changes, AccountChange,
    testing::Values(AccountChangeCase{"sign_out_and_in_as_another_user", true, nullptr, "2", "B"},
                    AccountChangeCase{"sign_out_and_in_as_the_same_user", true, nullptr, "1", "A2"},
                    AccountChangeCase{"another_user_without_sign_out", false, nullptr, "2", "B"},
                    AccountChangeCase{"the_same_user_on_another_portal", false, "http://other.test",
                                      "1", "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryCacheTest, SilentTokenRenewalKeepsTheAnswers) {
    harness.access().session().login(account(QStringLiteral("1"), QStringLiteral("A")));
    const auto home = show("/main");
    // Tokens replaced through their setters, without login(), leave the account the same, so the
    // kept answers still belong to it.
    harness.access().session().setAccessToken(QStringLiteral("A2"));
    harness.access().session().setRefreshToken(QStringLiteral("R2"));
    EXPECT_EQ(cache().size(), 1);
    EXPECT_TRUE(home->hasData());
}

} // namespace
