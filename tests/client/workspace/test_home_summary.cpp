/*
 * Hands ready-made JSON answers straight to a HomeSummary that was given no query source, then
 * reads the ActivityFeedModel as a view would, through roles and signals. One test shows a second
 * answer over the first and counts the model's signals, so it checks the step between two answers.
 * The other gives a title of five million characters and compares the cut text of the row with the
 * full text kept in the items.
 */
#include "DisplayCut.h"
#include "HomeSummary.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::workspace;

namespace {

// Titles go into the JSON text as they are, so a quote or backslash in one would break the parse
// and yield an empty object.
QVariant newsAnswer(const QList<std::pair<const char*, QString>>& news) {
    QString entries;
    for (const auto& [id, title] : news) {
        entries +=
            (entries.isEmpty() ? "" : ",") +
            QStringLiteral(R"({"id":"%1","title":"%2",)").arg(QString::fromLatin1(id), title) +
            R"("createdAt":"2025-03-05T06:05:00Z"})";
    }
    return QJsonDocument::fromJson(
               QStringLiteral(R"({"recent":{"news":[%1]}})").arg(entries).toUtf8())
        .object();
}

QStringList shownKeys(ActivityFeedModel& feed) {
    QStringList keys;
    for (int row = 0; row < feed.rowCount(); ++row) {
        keys << feed.index(row).data(ActivityFeedModel::KeyRole).toString();
    }
    return keys;
}

TEST(HomeSummary, ARefreshedAnswerKeepsTheRowsThatStay) {
    HomeSummary summary(nullptr, QTimeZone::utc());
    ActivityFeedModel& feed = *summary.feed();
    summary.showAnswer(newsAnswer({{"n1", "a"}, {"n2", "b"}, {"n3", "c"}}));
    // The spies start after the first answer, so they count only what the refresh causes.
    QSignalSpy inserted(&feed, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&feed, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&feed, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&feed, &QAbstractItemModel::modelReset);

    summary.showAnswer(newsAnswer({{"n0", "new"}, {"n1", "a"}, {"n2", "b, edited"}}));

    EXPECT_EQ(shownKeys(feed), (QStringList{"addNews:n0", "addNews:n1", "addNews:n2"}));
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    // n1 keeps its title and stays silent; n2 was edited and now sits in row 2, because n0 came in
    // above it.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 2);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(summary.feedHeading(), QStringLiteral("Последние обновления (3)"));
}

TEST(HomeSummary, RowsShowTheStartOfAHugeTextAndKeepAllOfIt) {
    HomeSummary summary(nullptr, QTimeZone::utc());
    const QString huge(5'000'000, u'W');
    summary.showAnswer(newsAnswer({{"n1", huge}}));
    ActivityFeedModel& feed = *summary.feed();

    ASSERT_EQ(feed.rowCount(), 1);
    const QString shown = feed.index(0).data(ActivityFeedModel::SentenceRole).toString();
    EXPECT_EQ(shown.size(), wrappedChars);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Добавлена новость: \"WWW")));
    EXPECT_TRUE(feed.items().first().sentence.contains(huge));
    EXPECT_EQ(feed.index(0).data(ActivityFeedModel::DateRole).toString(),
              QStringLiteral("05.03.2025"));
}

} // namespace
