// The search screen as the window draws it, over a test network that answers like a small
// portal: opening results and coming back, a result that failed to open, a search that failed,
// the overlay's extent and a query too long for the portal. With VELTAN_SCREENSHOT_DIR set,
// the states are also saved there as PNGs.
#include "AccessHarness.h"
#include "AppFrame.h"
#include "GlobalSearch.h"
#include "PersistedKeys.h"
#include "Session.h"
#include "Waiting.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::search;
using namespace veltan::app;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)

namespace {

const QByteArray results = R"([
  {"id":"7","type":"employee","title":"Смирнов Иван","content":"Инженер"},
  {"id":"5","type":"news","title":"Офис в Казани","content":"<p>Открыт</p>"},
  {"id":"7","type":"article","title":"Отпуск","content":"<p>Как оформить</p>"}])";

const QByteArray employee = R"({"id":"7","fullName":"Смирнов Иван Петрович","position":"Инженер",
  "phone":"+7 (999) 123 45 67","address":"Москва","createdAt":"2024-01-10T09:00:00Z",
  "user":{"id":"u7","role":"EMPLOYEE","email":"smirnov@veltan.ru","department":null}})";

class SearchViewTest : public testing::Test {
protected:
    SearchViewTest() {
        EXPECT_TRUE(AppFrame::loadFonts());
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        SessionValues values;
        values.id = QStringLiteral("u1");
        values.role = QStringLiteral("ADMIN");
        values.accessToken = QStringLiteral("access");
        values.refreshToken = QStringLiteral("refresh");
        harness.access().session().login(values);
        harness.network().respond = [this](const TestNetwork::Sent& sent) {
            const QString path = sent.url.path();
            if (path == u"/api/search") {
                return searchAnswer;
            }
            if (path == u"/api/employees/7") {
                return TestNetwork::json(200, employee);
            }
            if (path == u"/api/news/5") {
                return newsAnswer;
            }
            return TestNetwork::json(404, R"({"message":"Не найдено"})");
        };
    }

    void show() {
        harness.frame().attach(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1200, 800);
        view.setColor(QColor(QStringLiteral("#060813")));
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Search/SearchScreen.qml")));
        for (const auto& error : view.errors()) {
            ADD_FAILURE() << error.toString().toStdString();
        }
        view.show();
        QCoreApplication::processEvents();
    }
    GlobalSearch& search() { return *view.rootObject()->findChild<GlobalSearch*>(); }
    QQuickItem* item(const char* name) {
        return view.rootObject()->findChild<QQuickItem*>(QLatin1String(name));
    }
    bool shown(const char* name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void settle() {
        waitUntil([this] {
            return harness.network().answeredCount() == harness.network().sent().size();
        });
        QCoreApplication::processEvents();
    }
    // Runs the three retries of a failing screen-data request (1 s, 2 s, 4 s).
    void sitOutRetries() {
        for (int delay : {1000, 2000, 4000}) {
            settle();
            harness.manualClock()->advance(delay);
        }
        settle();
    }
    int sentTo(const QString& suffix) { return int(harness.network().sentTo(suffix).size()); }
    void searchFor(const QString& text) {
        search().setQueryText(text);
        search().search();
        settle();
    }
    void snapshot(const char* name) {
        const QByteArray folder = qgetenv("VELTAN_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            view.grabWindow().save(QString::fromLocal8Bit(folder) + u'/' +
                                   QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }

    AccessHarness harness;
    TestNetwork::Answer searchAnswer = TestNetwork::json(200, results);
    TestNetwork::Answer newsAnswer = TestNetwork::json(200, "{}");
    QQuickView view;
};

// Coming back from an employee or a news item asks nothing of the portal: in particular not
// the article that shares the id of the employee.
TEST_F(SearchViewTest, BackFromAnOpenedResultSendsNoRequest) {
    show();
    searchFor(QStringLiteral("Смирнов"));
    ASSERT_EQ(search().results()->rowCount(), 3);
    search().open(QStringLiteral("user"), QStringLiteral("7"));
    settle();
    ASSERT_TRUE(waitUntil([this] { return item("openedResult")->property("loaded").toBool(); }));
    snapshot("search-employee-opened");
    const int sent = int(harness.network().sent().size());
    search().closeResult();
    settle();
    EXPECT_EQ(int(harness.network().sent().size()), sent);
    EXPECT_EQ(sentTo(QStringLiteral("/api/knowledge/7")), 0);
    EXPECT_EQ(sentTo(QStringLiteral("/api/news/7")), 0);
    EXPECT_FALSE(item("openedResult")->property("loaded").toBool());
}

// A result whose opening failed opens again on the next click: a new request goes out.
TEST_F(SearchViewTest, AResultThatFailedToOpenCanBeOpenedAgain) {
    show();
    searchFor(QStringLiteral("Казань"));
    newsAnswer = TestNetwork::json(500, "{}");
    search().open(QStringLiteral("news"), QStringLiteral("5"));
    sitOutRetries();
    const int tries = sentTo(QStringLiteral("/api/news/5"));
    EXPECT_EQ(tries, 4) << "the first try and three retries";
    EXPECT_FALSE(item("openedResult")->property("loaded").toBool());

    newsAnswer = TestNetwork::json(
        200, R"({"id":"5","title":"Офис в Казани","content":"<p>Открыт</p>","category":"all",
                 "createdAt":"2025-03-05T06:05:00Z","author":{"profile":{"fullName":"Анна"}}})");
    search().open(QStringLiteral("news"), QStringLiteral("5"));
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("/api/news/5")), tries + 1);
    EXPECT_TRUE(waitUntil([this] { return item("openedResult")->property("loaded").toBool(); }));
}

// A dead portal: the overlay covers the section, not the window, and once the retries are over
// the screen says the search failed — not "Начните поиск".
TEST_F(SearchViewTest, AFailedSearchSaysSoAndTheOverlayLeavesTheSidebarFree) {
    show();
    searchAnswer = TestNetwork::refused();
    search().setQueryText(QStringLiteral("Смирнов"));
    search().search();
    QCoreApplication::processEvents();
    QQuickItem* overlay = item("searchOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->parentItem(), view.rootObject()) << "the section, not the whole window";
    sitOutRetries();
    EXPECT_FALSE(overlay->isVisible());
    snapshot("search-failed");
    EXPECT_FALSE(shown("start"));
    EXPECT_TRUE(shown("failed"));
    EXPECT_TRUE(search().failureText().startsWith(QStringLiteral("Не удалось выполнить поиск")));

    // An answer with no results is not a failure.
    searchAnswer = TestNetwork::json(200, "[]");
    searchFor(QStringLiteral("никого"));
    EXPECT_TRUE(shown("start"));
    EXPECT_FALSE(shown("failed"));
}

TEST_F(SearchViewTest, AQueryLongerThanThePortalTakesIsRefusedBeforeSending) {
    show();
    search().setQueryText(QStringLiteral(" ") + QString(201, u'я') + QStringLiteral(" "));
    search().search();
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("/api/search")), 0);
    ASSERT_FALSE(harness.notified().isEmpty());
    EXPECT_EQ(harness.notified().last(), QStringLiteral("error: ") + GlobalSearch::tooLongText);

    // 200 characters between the spaces are what the portal accepts.
    searchFor(QStringLiteral(" ") + QString(200, u'я') + QStringLiteral(" "));
    EXPECT_EQ(sentTo(QStringLiteral("/api/search")), 1);
}

} // namespace
