/*
 * Feeds PublicationWatch portal summaries by hand and checks what it announces and how many
 * publications it counts as unseen. The first summary after a start or a sign-out is a baseline,
 * and later ones are compared with what was seen before. The announce signal depends on the window
 * being inactive and on the notification setting, while the count grows regardless. Clock, time
 * zone and settings file are all under the test's control, so no bus, window or network is
 * involved.
 */
#include "DesktopSettings.h"
#include "ManualScheduler.h"
#include "PublicationWatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltan::app;

using namespace veltan::shell;

namespace {

// A portal summary whose news and articles were created at the given instants (id = "n<i>" and
// "k<i>" in order).
QJsonValue summary(const QStringList& news, const QStringList& articles = {}) {
    // The employee is dated later than all the publications used here, so a watch that took
    // employees for news would fail the tests that expect silence.
    QString json = R"({"counts":{"news":1},"recent":{"employees":[{"id":"e1","fullName":"Анна",
                    "position":"Бухгалтер","createdAt":"2030-01-01T00:00:00Z"}],"news":[)";
    for (qsizetype i = 0; i < news.size(); ++i) {
        // Ids follow the position in the list, not the instant: summary({t0, t1}) gives n0 at t0
        // and n1 at t1. A comma goes before each item but the first.
        json += QStringLiteral(R"(%1{"id":"n%2","title":"Новость %2","createdAt":"%3"})")
                    .arg(i ? "," : "")
                    .arg(i)
                    .arg(news[i]);
    }
    json += R"(],"knowledge":[)";
    for (qsizetype i = 0; i < articles.size(); ++i) {
        json += QStringLiteral(R"(%1{"id":"k%2","title":"Статья %2","createdAt":"%3"})")
                    .arg(i ? "," : "")
                    .arg(i)
                    .arg(articles[i]);
    }
    json += "]}}";
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The instants are an hour apart and in ascending order, so a higher number means a younger
// publication.
const QString t0 = "2025-03-05T09:00:00Z";
const QString t1 = "2025-03-05T10:00:00Z";
const QString t2 = "2025-03-05T11:00:00Z";
const QString t3 = "2025-03-05T12:00:00Z";

class Watch : public testing::Test {
protected:
    // The body runs after the member initializers, so the settings and the watch already exist
    // when the clock moves.
    Watch() {
        // The program's clock stands before the publications, so "seen" follows their instants.
        m_clock.advance(QDateTime::fromString(t0, Qt::ISODate).toMSecsSinceEpoch() - 1);
    }
    // Each call opens the same ini file, so a second object finds what the first one stored.
    // Options owns the QSettings through a unique_ptr and therefore has to be moved.
    std::unique_ptr<DesktopSettings> makeSettings() {
        DesktopSettings::Options options;
        options.settings =
            std::make_unique<QSettings>(m_folder.filePath("settings.ini"), QSettings::IniFormat);
        options.autostartFolder = m_folder.filePath("autostart");
        return std::make_unique<DesktopSettings>(std::move(options), nullptr);
    }
    // Starts with an inactive window, since an active one holds announcements back. UTC is given
    // explicitly to keep the machine's own time zone out of the results.
    std::unique_ptr<PublicationWatch> makeWatch(DesktopSettings* settings) {
        auto watch = std::make_unique<PublicationWatch>(settings, &m_clock, QTimeZone::utc());
        watch->setWindowActive(false);
        return watch;
    }

    QTemporaryDir m_folder;
    ManualScheduler m_clock;
    // The order of these members matters: the watch is built from the settings and the clock, and
    // the spy from the watch. Destruction runs the other way, so the watch goes before the
    // settings it points to.
    std::unique_ptr<DesktopSettings> m_settings = makeSettings();
    std::unique_ptr<PublicationWatch> m_watch = makeWatch(m_settings.get());
    QSignalSpy m_announced{m_watch.get(), &PublicationWatch::announce};
};

TEST_F(Watch, TheFirstAnswerAnnouncesNothingAndCountsNothing) {
    m_watch->take(summary({t0, t1}, {t1}));
    EXPECT_EQ(m_announced.count(), 0);
    EXPECT_EQ(m_watch->unseenCount(), 0);
}

TEST_F(Watch, ANewNewsItemWhileTheWindowIsInactiveIsAnnouncedOnceWithItsKey) {
    m_watch->take(summary({t0}));
    m_watch->take(summary({t0, t1}));
    ASSERT_EQ(m_announced.count(), 1);
    EXPECT_EQ(m_announced[0][0].toString(), "Обновление новостей");
    EXPECT_EQ(m_announced[0][1].toString(), "Добавлена новость: \"Новость 1\"");
    // The key joins the section and the id, which is what a click needs to find the publication.
    EXPECT_EQ(m_announced[0][2].toString(), "news:n1");
    EXPECT_EQ(m_watch->unseenCount(), 1);

    // The same answer again (another showing of home) announces nothing more.
    m_watch->take(summary({t0, t1}));
    EXPECT_EQ(m_announced.count(), 1);
}

TEST_F(Watch, NothingIsAnnouncedWhileTheWindowIsActiveOrWhenTurnedOffButTheCountGrows) {
    m_watch->take(summary({t0}));
    m_watch->setWindowActive(true);
    m_watch->take(summary({t0, t1}));
    m_watch->setWindowActive(false);
    m_settings->setNotifyPublications(false);
    // The article is the second unseen item after n1; n1 itself, repeated here, is not counted
    // twice.
    m_watch->take(summary({t0, t1}, {t2}));
    EXPECT_EQ(m_announced.count(), 0);
    EXPECT_EQ(m_watch->unseenCount(), 2);

    // What was not announced then is not announced later either.
    m_settings->setNotifyPublications(true);
    m_watch->take(summary({t0, t1}, {t2}));
    EXPECT_EQ(m_announced.count(), 0);
}

TEST_F(Watch, AnOlderPublicationComingIntoTheRecentListIsNotNew) {
    m_watch->take(summary({t1, t2}));
    m_watch->take(summary({t0, t2})); // t1 deleted, t0 slid back in
    EXPECT_EQ(m_announced.count(), 0);
}

TEST_F(Watch, ManyAtOnceBecomeOneAnnouncementOfTheList) {
    m_watch->take(summary({t0}));
    // Three news items and one article are new, which makes 4. The baseline had no articles at
    // all, yet the first one still counts as new.
    m_watch->take(summary({t0, t1, t2, t3}, {t3}));
    ASSERT_EQ(m_announced.count(), 1);
    EXPECT_EQ(m_announced[0][0].toString(), PublicationWatch::manyTitle);
    EXPECT_EQ(m_announced[0][1].toString(), "Добавлено публикаций: 4");
    // Nothing follows the colon, as the announcement stands for the list and not for one
    // publication.
    EXPECT_EQ(m_announced[0][2].toString(), "news:");
}

TEST_F(Watch, OpeningAListClearsItsPartOfTheCountAndTheCountSurvivesARestart) {
    m_watch->take(summary({t0}, {t0}));
    m_watch->take(summary({t0, t1}, {t0, t1, t2}));
    // One news item (t1) and two articles (t1 and t2) came after the baseline.
    EXPECT_EQ(m_watch->unseenCount(), 3);
    QSignalSpy counted(m_watch.get(), &PublicationWatch::unseenCountChanged);
    // Home is not one of the two lists, so the count stays and no signal is sent.
    m_watch->sectionShown("home");
    EXPECT_EQ(counted.count(), 0);
    m_watch->sectionShown("knowledge");
    EXPECT_EQ(m_watch->unseenCount(), 1);
    ASSERT_EQ(counted.count(), 1);
    EXPECT_EQ(counted[0][0].toInt(), 1);

    // The next run of the program, first answer: the news item is still unseen.
    m_watch.reset();
    m_settings = makeSettings();
    auto next = makeWatch(m_settings.get());
    next->take(summary({t0, t1}, {t0, t1, t2}));
    EXPECT_EQ(next->unseenCount(), 1);
    next->sectionShown("news");
    EXPECT_EQ(next->unseenCount(), 0);
}

TEST_F(Watch, AfterASignOutTheNextAnswerIsABaselineAgain) {
    m_watch->take(summary({t0}));
    // Here the arrow calls the watch's own reset, which forgets what was seen but keeps the
    // object.
    m_watch->reset();
    m_watch->take(summary({t0, t1}));
    EXPECT_EQ(m_announced.count(), 0);
}

TEST_F(Watch, HostileAnswersAnnounceNothing) {
    m_watch->take(summary({t0}));
    // In turn: an unreadable date, a missing id on an item young enough to be new, text in place
    // of the list, an array in place of the summary, and null in place of the recent part.
    for (const char* json : {R"({"recent":{"news":[{"id":"x","createdAt":"not a date"}]}})",
                             R"({"recent":{"news":[{"createdAt":"2031-01-01T00:00:00Z"}]}})",
                             R"({"recent":{"news":"many"}})", R"([1,2,3])", R"({"recent":null})"}) {
        // object() on a document that holds an array gives an empty object, so the array is passed
        // on separately to reach the watch as one.
        m_watch->take(QJsonDocument::fromJson(json).isArray()
                          ? QJsonValue(QJsonDocument::fromJson(json).array())
                          : QJsonValue(QJsonDocument::fromJson(json).object()));
    }
    EXPECT_EQ(m_announced.count(), 0);
}

} // namespace
