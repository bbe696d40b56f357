#include "AccessHarness.h"
#include "NetworkWatch.h"
#include "PersistedKeys.h"
#include "QtPrinters.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    int sentTo(const char* path) {
        return int(harness.network().sentTo(QString::fromLatin1(path)).size());
    }
    // Lets every request sent so far get its answer.
    void settle() {
        waitUntil([this] {
            return harness.network().answeredCount() == harness.network().sent().size();
        });
        QCoreApplication::processEvents();
    }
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
    news.reset();
    clock().advance(10 * 1000);
    settle();
    EXPECT_EQ(sentTo("/main"), 1);
    EXPECT_EQ(sentTo("/news"), 1);
    EXPECT_TRUE(home->error());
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

} // namespace
