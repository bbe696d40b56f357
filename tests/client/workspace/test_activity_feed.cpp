/*
 * Feeds hand-written portal summaries to buildActivityFeed and checks the order, texts and ids of
 * the resulting items. json() parses the summary, build() fixes the time zone, and keys() shrinks
 * the feed to "kind:id" words, so that one comparison covers both order and content. The cases go
 * from summaries with nothing to show, through ordinary ones, to equal, unreadable and missing
 * dates and wrongly typed fields.
 */
#include "ActivityFeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::workspace;

namespace {

QJsonValue json(const char* text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    // A typing error in a test's JSON fails here with its text; otherwise it would turn into an
    // empty object and could pass as an empty feed.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QStringList keys(const QList<ActivityItem>& feed) {
    QStringList list;
    for (const ActivityItem& item : feed) {
        list << item.kind + u':' + item.id;
    }
    return list;
}

QList<ActivityItem> build(const QJsonValue& summary) {
    // A fixed zone, because dates without an offset are read in it and the order must not depend
    // on the machine.
    return buildActivityFeed(summary, QTimeZone("Europe/Moscow"));
}

TEST(ActivityFeed, IsEmptyWithoutRecentAdditions) {
    // Covers null, counts without "recent", "recent" as null or as text, an array at the top and a
    // bare number. None of them may yield an item.
    for (const QJsonValue& summary :
         {QJsonValue(), json(R"({"counts":{"employees":3,"departments":1,"news":2}})"),
          json(R"({"counts":{},"recent":null})"), json(R"({"recent":"soon"})"),
          json(R"([{"recent":{}}])"), QJsonValue(42)}) {
        EXPECT_TRUE(build(summary).isEmpty()) << QJsonDocument::fromVariant(summary.toVariant())
                                                     .toJson(QJsonDocument::Compact)
                                                     .constData();
    }
    EXPECT_EQ(activityHeading(0), QStringLiteral("Последние обновления (0)"));
}

TEST(ActivityFeed, WritesTheSentenceOfEachKind) {
    const QList<ActivityItem> feed = build(json(R"({"recent":{
        "employees":[{"id":"e1","fullName":"Анна Петрова","position":"Бухгалтер","createdAt":"2025-03-04T10:00:00Z"}],
        "departments":[{"id":7,"name":"Отдел продаж","createdAt":"2025-03-03T10:00:00Z"}],
        "news":[{"id":"n1","title":"Запуск портала","createdAt":"2025-03-02T10:00:00Z"}],
        "knowledge":[{"id":"k1","title":"Как оформить отпуск","createdAt":"2025-03-01T10:00:00Z"}]}})"));
    ASSERT_EQ(feed.size(), 4);
    // The dates fall by a day from kind to kind, so newest first gives this order. The
    // department's id is the number 7 in the JSON and comes out as text.
    EXPECT_EQ(keys(feed),
              (QStringList{"addUser:e1", "addDepartment:7", "addNews:n1", "addKnowledge:k1"}));
    EXPECT_EQ(feed[0].title, QStringLiteral("Новый сотрудник"));
    EXPECT_EQ(feed[0].sentence,
              QStringLiteral("Анна Петрова присоединился к команде в качестве Бухгалтер"));
    EXPECT_EQ(feed[1].title, QStringLiteral("Создан новый отдел"));
    EXPECT_EQ(feed[1].sentence, QStringLiteral("Новый отдел \"Отдел продаж\""));
    EXPECT_EQ(feed[2].title, QStringLiteral("Обновление новостей"));
    EXPECT_EQ(feed[2].sentence, QStringLiteral("Добавлена новость: \"Запуск портала\""));
    EXPECT_EQ(feed[3].title, QStringLiteral("Обновление базы знаний"));
    EXPECT_EQ(feed[3].sentence, QStringLiteral("Добавлена новая статья: \"Как оформить отпуск\""));
    // The date stays as the portal wrote it; the zone is used for ordering, not for rewriting this
    // field.
    EXPECT_EQ(feed[3].createdAt, QStringLiteral("2025-03-01T10:00:00Z"));
    EXPECT_EQ(activityHeading(feed.size()), QStringLiteral("Последние обновления (4)"));
}

TEST(ActivityFeed, PutsTheNewestInstantFirstAcrossZoneNotations) {
    // 10:00+03:00 is 07:00Z, so the article written as 08:00Z is the newer one, and a time
    // without offset is Moscow time.
    const QList<ActivityItem> feed = build(json(R"({"recent":{
        "news":[{"id":"n1","title":"a","createdAt":"2025-03-05T10:00:00+03:00"}],
        "knowledge":[{"id":"k1","title":"b","createdAt":"2025-03-05T08:00:00Z"},
                     {"id":"k2","title":"c","createdAt":"2025-03-05T10:30:00"}]}})"));
    // In UTC the times are 08:00 for k1, 07:30 for k2 and 07:00 for n1. Comparing the texts would
    // wrongly put k2 first.
    EXPECT_EQ(keys(feed), (QStringList{"addKnowledge:k1", "addKnowledge:k2", "addNews:n1"}));
}

TEST(ActivityFeed, KeepsTheKindOrderForEqualInstants) {
    const QList<ActivityItem> feed = build(json(R"({"recent":{
        "knowledge":[{"id":"k1","title":"t","createdAt":"2025-03-05T09:00:00+03:00"}],
        "news":[{"id":"n1","title":"t","createdAt":"2025-03-05T06:00:00Z"}],
        "departments":[{"id":"d1","name":"n","createdAt":"2025-03-05T06:00:00.000Z"}],
        "employees":[{"id":"e1","fullName":"f","position":"p","createdAt":"2025-03-05T06:00:00Z"},
                     {"id":"e2","fullName":"f","position":"p","createdAt":"2025-03-04T06:00:00Z"}]}})"));
    // Four entries fall on 06:00 UTC, written in three ways, and come out as employee, department,
    // news, article although the JSON lists the kinds the other way round. The date still comes
    // before the kind: e2 is a day older and goes last.
    EXPECT_EQ(keys(feed), (QStringList{"addUser:e1", "addDepartment:d1", "addNews:n1",
                                       "addKnowledge:k1", "addUser:e2"}));
}

TEST(ActivityFeed, PutsAnOffsetQtCannotHoldWithTheUndated) {
    // No zone is 15 hours from UTC: that entry has no readable date and goes last.
    const QList<ActivityItem> feed = build(json(R"({"recent":{
        "news":[{"id":"n1","title":"a","createdAt":"2025-03-05T10:00:00+15:00"},
                {"id":"n2","title":"b","createdAt":"1960-01-01T00:00:00Z"}]}})"));
    // The 1960 date lies before the Unix epoch, so its milliseconds are negative. It must still
    // precede the undated entry, which therefore cannot simply count as time 0.
    EXPECT_EQ(keys(feed), (QStringList{"addNews:n2", "addNews:n1"}));
}

TEST(ActivityFeed, ToleratesMissingAndWronglyTypedParts) {
    const QList<ActivityItem> feed = build(json(R"({"recent":{
        "employees":{"id":"not-an-array"},
        "departments":[17, null, "x", {"id":true,"name":5}],
        "news":[{"id":12,"createdAt":"yesterday"},
                {"title":"Свежая","createdAt":"2025-03-05T06:00:00Z"}]}})"));
    // Employees are not an array and give nothing, and of the departments only the object counts.
    // The dated news leads; the two undated items follow in kind order. The id true becomes empty,
    // while the number 12 becomes "12".
    EXPECT_EQ(keys(feed), (QStringList{"addNews:", "addDepartment:", "addNews:12"}));
    // The name is the number 5, which is not taken as text, so the quotes stay empty.
    EXPECT_EQ(feed[1].sentence, QStringLiteral("Новый отдел \"\""));
    // Here the title is missing altogether, with the same result.
    EXPECT_EQ(feed[2].sentence, QStringLiteral("Добавлена новость: \"\""));
    // A date that cannot be read is still passed on unchanged.
    EXPECT_EQ(feed[2].createdAt, QStringLiteral("yesterday"));
}

} // namespace
