// The search screen's C++ against a real veltan-portal, as each role: one query finds an
// employee, a news item and an article; each opens by its own request; a pair searched before
// shows its answer again without a request.
#include "GlobalSearch.h"
#include "PortalClient.h"
#include "PortalSuite.h"
#include "PublicationDetails.h"
#include "QueryCache.h"
#include "ScreenQuery.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::publications;

using namespace veltan::session;
using namespace veltan::search;

namespace {

class SearchEndToEnd : public PortalSuite, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(client.signIn(*portal, QString::fromLatin1(GetParam()))); }

    int searchesSent() const {
        return int(client.network.sentTo(QStringLiteral("/api/search")).size());
    }

    // Searches and waits for the answer; the listed results.
    QList<SearchResult> searchFor(GlobalSearch& search, const QString& text, const QString& type) {
        search.setQueryText(text);
        search.setType(type);
        const int before = searchesSent();
        search.search();
        EXPECT_TRUE(search.searching());
        EXPECT_TRUE(waitUntil([&] { return !search.searching(); }));
        EXPECT_EQ(searchesSent(), before + 1);
        return search.results()->results();
    }

    // Opens the first result of `kind` the way the view does, and waits for its record.
    QJsonObject open(GlobalSearch& search, const QString& kind) {
        for (const SearchResult& result : search.results()->results()) {
            if (result.kind == kind) {
                search.open(result.kind, result.id);
                ScreenQuery record(&client.access.queries());
                record.setPath(search.openedPath());
                EXPECT_TRUE(waitUntil([&] { return record.hasData() || record.error(); }));
                return record.answer().toObject();
            }
        }
        ADD_FAILURE() << "no result of kind " << kind.toStdString();
        return {};
    }

    // Opens the first result of `kind` as the publication view does; the view's fields.
    std::unique_ptr<PublicationDetails> openPublication(GlobalSearch& search, const QString& kind) {
        auto details = std::make_unique<PublicationDetails>(&client.access.queries());
        for (const SearchResult& result : search.results()->results()) {
            if (result.kind == kind) {
                search.open(result.kind, result.id);
                details->setNews(kind == u"news");
                details->setPublicationId(result.id);
                const ScreenQuery& record = details->query();
                EXPECT_EQ(record.path(), search.openedPath());
                EXPECT_TRUE(waitUntil([&] { return details->hasRecord() || record.error(); }));
                return details;
            }
        }
        ADD_FAILURE() << "no result of kind " << kind.toStdString();
        return details;
    }

    PortalClient client;
};

TEST_P(SearchEndToEnd, FindsAndOpensAnEmployeeANewsItemAndAnArticle) {
    GlobalSearch search(&client.access.queries());

    // The query goes out untrimmed; the portal decides what matches.
    const auto employees =
        searchFor(search, QStringLiteral(" Смирнов "), QStringLiteral("employee"));
    ASSERT_FALSE(employees.isEmpty());
    EXPECT_TRUE(client.network.sentTo(QStringLiteral("/api/search"))
                    .last()
                    .url.query(QUrl::FullyDecoded)
                    .contains(QStringLiteral("q= Смирнов &type=employee")));
    const QJsonObject employee = open(search, QStringLiteral("user"));
    EXPECT_TRUE(employee.value(u"fullName").toString().contains(QStringLiteral("Смирнов")));

    const auto news = searchFor(search, QStringLiteral("Казани"), QStringLiteral("news"));
    ASSERT_FALSE(news.isEmpty());
    EXPECT_EQ(news.first().kind, QStringLiteral("news"));
    EXPECT_FALSE(news.first().plainContent.contains(u'<')) << "the preview is text, not markup";
    const auto newsItem = openPublication(search, QStringLiteral("news"));
    EXPECT_FALSE(newsItem->title().isEmpty());
    EXPECT_FALSE(newsItem->content().isEmpty());
    EXPECT_FALSE(newsItem->authorName().isEmpty());
    EXPECT_FALSE(newsItem->date().isEmpty());
    EXPECT_FALSE(newsItem->preview().isEmpty()) << "the office news item has a preview image";

    const auto articles = searchFor(search, QStringLiteral("отпуск"), QStringLiteral("knowledge"));
    ASSERT_FALSE(articles.isEmpty());
    EXPECT_EQ(articles.first().kind, QStringLiteral("knowledge"));
    const auto article = openPublication(search, QStringLiteral("knowledge"));
    EXPECT_FALSE(article->title().isEmpty());
    EXPECT_FALSE(article->authorName().isEmpty());
    EXPECT_EQ(article->preview(), QString()) << "an article is shown without a preview";
    search.closeResult();
    EXPECT_EQ(search.openedKind(), QString());
    EXPECT_EQ(search.results()->results(), articles) << "back to the same results";

    // Another letter: the start state until "Найти"; the letter gone: the earlier answer, no
    // request.
    const int sent = searchesSent();
    search.setQueryText(QStringLiteral("отпуска"));
    EXPECT_EQ(search.results()->rowCount(), 0);
    search.setQueryText(QStringLiteral("отпуск"));
    EXPECT_EQ(search.results()->results(), articles);
    EXPECT_EQ(searchesSent(), sent);
}

// The client's bound on the query is the portal's: 200 characters between the spaces go out and
// are answered; 201 are refused with a message and never sent.
TEST_P(SearchEndToEnd, AQueryOverThePortalsBoundIsRefusedBeforeSending) {
    GlobalSearch search(&client.access.queries(), &client.notifications);
    const QString longest = QStringLiteral("  ") + QString(200, u'я') + QStringLiteral(" ");
    searchFor(search, longest, QStringLiteral("all"));
    EXPECT_TRUE(search.failureText().isEmpty()) << search.failureText().toStdString();

    const int sent = searchesSent();
    search.setQueryText(QStringLiteral(" ") + QString(201, u'я'));
    search.search();
    EXPECT_FALSE(search.searching());
    EXPECT_EQ(searchesSent(), sent);
    ASSERT_FALSE(client.notified.isEmpty());
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: ") + GlobalSearch::tooLongText);
}

INSTANTIATE_TEST_SUITE_P(Roles, SearchEndToEnd, testing::Values("ADMIN", "MANAGER", "EMPLOYEE"));

} // namespace
