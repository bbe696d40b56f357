// A home summary with many recent additions builds its feed on a worker thread: what lands is what
// building it at once gives, hostile answers included; a feed built from an answer that is no
// longer the latest never lands.
#include "AccessHarness.h"
#include "HomeSummary.h"
#include "PersistedKeys.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "Waiting.h"

#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::workspace;

namespace {

struct Answer {
    const char* name;
    QByteArray body;
};

class FeedReading : public testing::TestWithParam<Answer> {
protected:
    FeedReading() {
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        harness.pretendSignedIn(QStringLiteral("EMPLOYEE"));
    }

    // Every row of the feed as key, title, sentence and date, once the answer has been read.
    QStringList read(const QByteArray& body, bool offThread) {
        harness.network().respond = [body](const TestNetwork::Sent&) {
            return TestNetwork::json(200, body);
        };
        HomeSummary summary(&harness.access().queries(), QTimeZone::utc());
        summary.setOffThreadEntries(offThread ? 0 : std::numeric_limits<qsizetype>::max());
        EXPECT_TRUE(waitUntil([&] { return !summary.query().loading(); }));
        settleWorkers();
        QStringList rows{summary.employees(), summary.feedHeading()};
        ActivityFeedModel& feed = *summary.feed();
        for (int row = 0; row < feed.rowCount(); ++row) {
            for (const int role : {ActivityFeedModel::KeyRole, ActivityFeedModel::TitleRole,
                                   ActivityFeedModel::SentenceRole, ActivityFeedModel::DateRole}) {
                rows << feed.index(row).data(role).toString();
            }
        }
        return rows;
    }

    AccessHarness harness{AccessHarness::Clock::Real};
};

TEST_P(FeedReading, OnTheWorkerGivesWhatBuildingAtOnceGives) {
    const QStringList atOnce = read(GetParam().body, false);
    EXPECT_EQ(read(GetParam().body, true), atOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FeedReading,
    testing::Values(
        Answer{"Usual",
               R"({"counts":{"employees":3},"recent":{"employees":[{"id":"e1","fullName":"Анна",)"
               R"("position":"Инженер","createdAt":"2025-03-05T06:05:00Z"}],"news":[{"id":"n1",)"
               R"("title":"Итоги","createdAt":"2025-03-06T06:05:00Z"}]}})"},
        Answer{"Hostile",
               R"({"counts":{"employees":"много"},"recent":{"employees":[1,null,{"id":7,)"
               R"("fullName":["x"]}],"news":{"id":"n1"},"knowledge":[{"title":"<b>т</b>",)"
               R"("createdAt":"вчера"}]}})"},
        Answer{"NoSummary", "[1,2,3]"}, Answer{"NoJson", "{\"recent\":"}),
    [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

TEST_F(FeedReading, AFeedBuiltForAnEndedSessionNeverLands) {
    harness.network().respond = [](const TestNetwork::Sent&) {
        return TestNetwork::json(
            200, R"({"recent":{"news":[{"id":"n1","title":"Итоги","createdAt":"2025-03-06"}]}})");
    };
    HomeSummary summary(&harness.access().queries(), QTimeZone::utc());
    summary.setOffThreadEntries(0);
    // Signed out the moment the answer came, while the worker builds the feed.
    ScreenQuery& query = summary.query();
    QObject::connect(&query, &ScreenQuery::dataChanged, &query, [&] {
        if (query.hasData()) {
            harness.access().session().logout();
        }
    });
    ASSERT_TRUE(waitUntil([&] { return !harness.access().session().signedIn(); }));
    settleWorkers();
    EXPECT_EQ(summary.feed()->rowCount(), 0);
}

} // namespace
