// Publication records as the portal sends them, read into entries: every fallback and wrong type.
#include "PublicationRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::publications;

namespace {

QJsonValue json(const char* text) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

struct AuthorCase {
    const char* record;
    const char* author;
};

class AuthorName : public testing::TestWithParam<AuthorCase> {};

TEST_P(AuthorName, FallsBackFromProfileToAuthorNameToAdministrator) {
    const auto entry = publicationEntry(json(GetParam().record), PublicationKind::News);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->authorName, QString::fromUtf8(GetParam().author));
}

INSTANTIATE_TEST_SUITE_P(
    Records, AuthorName,
    testing::Values(
        AuthorCase{R"({"id":1,"author":{"profile":{"fullName":"Анна Петрова"}}})", "Анна Петрова"},
        AuthorCase{R"({"id":1,"authorName":"Иван Смирнов"})", "Иван Смирнов"},
        AuthorCase{R"({"id":1,"author":{"profile":{"fullName":""}},"authorName":"Иван"})", "Иван"},
        AuthorCase{R"({"id":1})", "Администратор"},
        AuthorCase{R"({"id":1,"author":null,"authorName":7})", "Администратор"},
        AuthorCase{R"({"id":1,"author":{"profile":"x"}})", "Администратор"}));

TEST(PublicationRecord, KeepsIdsAsTheyCameAndReadsWrongTypesAsMissing) {
    const auto entry = publicationEntry(
        json(R"({"id":"7","title":5,"content":null,"authorId":7,"createdAt":"2025-03-05T06:05:00Z",
                 "category":["press"],"tags":["a",1,"b"],"pinned":"true","preview":"/up/p.png"})"),
        PublicationKind::News);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, QJsonValue(QStringLiteral("7")));
    EXPECT_EQ(entry->authorId, QJsonValue(7));
    EXPECT_EQ(entry->title, QString());
    EXPECT_EQ(entry->content, QString());
    EXPECT_EQ(entry->date, QStringLiteral("2025-03-05T06:05:00Z"));
    EXPECT_EQ(entry->category, QString());
    EXPECT_EQ(entry->tags, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(entry->pinned) << "only true pins";
    EXPECT_EQ(entry->preview, QStringLiteral("/up/p.png"));
}

TEST(PublicationRecord, AnArticleNeverHasAPreview) {
    const auto entry = publicationEntry(json(R"({"id":3,"pinned":true,"preview":"/up/p.png"})"),
                                        PublicationKind::Article);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->pinned);
    EXPECT_EQ(entry->preview, QString());
}

TEST(PublicationRecord, SkipsWhatIsNoPublication) {
    for (const char* record : {R"([1])", R"({"title":"x"})", R"({"id":null})", R"({"id":""})",
                               R"({"id":{"a":1}})", R"({"id":true})"}) {
        EXPECT_FALSE(publicationEntry(json(record), PublicationKind::News)) << record;
    }
}

TEST(PublicationRecord, PathsEncodeTheId) {
    EXPECT_EQ(publicationPath(PublicationKind::News, QStringLiteral("7")),
              QStringLiteral("/news/7"));
    EXPECT_EQ(publicationPath(PublicationKind::Article, QStringLiteral("a/../b?c")),
              QStringLiteral("/knowledge/a%2F..%2Fb%3Fc"));
    EXPECT_EQ(publicationPath(PublicationKind::Article, QString()), QString());
}

} // namespace
