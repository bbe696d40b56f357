// Runs under a private session bus (dbus-run-session), with stand-ins for the panel's tray
// watcher and the notification server.
#include "AccessHarness.h"
#include "DesktopBusStandIns.h"
#include "DesktopIntegration.h"
#include "DesktopNotifier.h"
#include "DesktopSettings.h"
#include "PersistedKeys.h"
#include "QueryCache.h"
#include "Session.h"
#include "TrayIcon.h"
#include "Waiting.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

using namespace veltan::session;

using namespace veltan::app;

using namespace veltan::shell;

namespace {

// The call is asynchronous because the called object lives in this same thread: a blocking call
// would keep it from answering. If the wait ends without a reply, the returned message is an
// invalid one without arguments.
QDBusMessage callAndWait(QDBusConnection bus, const QDBusMessage& call) {
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    waitUntil([&watcher] { return watcher.isFinished(); });
    return watcher.reply();
}

// Reads one property of the tray item as a panel would. Get wraps its result in a D-Bus variant,
// which is taken off here; a reply without arguments gives an invalid QVariant, so the caller's
// comparison fails instead of reading from an empty list.
QVariant itemProperty(QDBusConnection bus, const QString& service, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, TrayIcon::itemPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QStringLiteral("org.kde.StatusNotifierItem") << name;
    const QDBusMessage reply = callAndWait(bus, get);
    return reply.arguments().isEmpty()
               ? QVariant()
               : reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// Fails with a hint on how to start the tests, which explains the failures of the other tests when
// there is no bus.
TEST(DesktopBus, RunsUnderAPrivateSessionBus) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
        << "run this test with dbus-run-session";
}

TEST(Tray, IsOfferedToTheWatcherAndShowsTheCount) {
    registerTrayTypes();
    StandInTrayWatcher watcher("tray-watcher");
    ASSERT_TRUE(watcher.start());
    TrayIcon tray(QDBusConnection::sessionBus(), QImage(16, 16, QImage::Format_ARGB32));
    QSignalSpy activated(&tray, &TrayIcon::activated);
    QSignalSpy quit(&tray, &TrayIcon::quitRequested);
    tray.start();
    // Registration with the watcher goes over the bus, so the tray becomes available some time
    // after start() returns.
    ASSERT_TRUE(waitUntil([&tray] { return tray.available(); }));
    EXPECT_EQ(watcher.registered(), QStringList{tray.serviceName()});

    // The questions below are asked over the watcher's connection, in the role of the panel.
    const QDBusConnection panel = watcher.bus();
    EXPECT_EQ(itemProperty(panel, tray.serviceName(), "Status").toString(), "Active");
    // Any unseen publications move the item from Active to NeedsAttention, and the same number
    // goes into the tooltip text.
    tray.setCount(4);
    EXPECT_EQ(itemProperty(panel, tray.serviceName(), "Status").toString(), "NeedsAttention");
    const QVariant tip = itemProperty(panel, tray.serviceName(), "ToolTip");
    TrayToolTip toolTip;
    // QtDBus hands structures inside a variant over as a raw QDBusArgument, so they have to be
    // read out with the stream operator.
    tip.value<QDBusArgument>() >> toolTip;
    EXPECT_EQ(toolTip.title, "CRM Вельтан");
    EXPECT_EQ(toolTip.description, "Новых публикаций: 4");
    TrayPixmaps pixmaps;
    itemProperty(panel, tray.serviceName(), "IconPixmap").value<QDBusArgument>() >> pixmaps;
    ASSERT_FALSE(pixmaps.isEmpty());
    // Each pixel takes four bytes, so a picture of 16 by 16 has to carry 1024.
    EXPECT_EQ(pixmaps[0].argb.size(), pixmaps[0].width * pixmaps[0].height * 4);

    // A click on the item, then "Выйти" in its menu.
    callAndWait(panel, QDBusMessage::createMethodCall(tray.serviceName(), TrayIcon::itemPath,
                                                      "org.kde.StatusNotifierItem", "Activate")
                           << 0 << 0);
    EXPECT_EQ(activated.count(), 1);
    QDBusMessage layout = QDBusMessage::createMethodCall(tray.serviceName(), TrayIcon::menuPath,
                                                         "com.canonical.dbusmenu", "GetLayout");
    // Parent 0 is the root of the menu, depth -1 asks for all levels below it, and an empty list
    // of names asks for all properties.
    layout << 0 << -1 << QStringList{};
    const QDBusMessage answer = callAndWait(panel, layout);
    // The answer holds the layout's revision and then the tree itself, which is why the root is
    // read from index 1.
    ASSERT_EQ(answer.arguments().size(), 2) << answer.errorMessage().toStdString();
    TrayMenuItem root;
    answer.arguments().at(1).value<QDBusArgument>() >> root;
    ASSERT_EQ(root.children.size(), 3);
    EXPECT_EQ(root.children[0].properties.value("label").toString(), "Открыть");
    EXPECT_EQ(root.children[2].properties.value("label").toString(), "Выйти");
    // Event takes the item's id, the kind of event, a variant with data and an unsigned timestamp.
    // The explicit int, QDBusVariant and uint keep the argument types in line with that signature.
    callAndWait(panel, QDBusMessage::createMethodCall(tray.serviceName(), TrayIcon::menuPath,
                                                      "com.canonical.dbusmenu", "Event")
                           << int(TrayIcon::MenuQuit) << QStringLiteral("clicked")
                           << QVariant::fromValue(QDBusVariant(QString())) << uint(0));
    EXPECT_EQ(quit.count(), 1);

    // The panel goes away, and comes back.
    watcher.stop();
    ASSERT_TRUE(waitUntil([&tray] { return !tray.available(); }));
    ASSERT_TRUE(watcher.start());
    // start() is not called again: the tray has to notice the returning watcher and register by
    // itself.
    ASSERT_TRUE(waitUntil([&tray] { return tray.available(); }));
}

TEST(Tray, WithoutAWatcherThereIsNone) {
    TrayIcon tray(QDBusConnection::sessionBus(), QImage());
    QSignalSpy changed(&tray, &TrayIcon::availableChanged);
    tray.start();
    // There is no event to wait for when nothing should happen, so the event loop gets a fixed
    // time in which a wrong result could appear.
    QTest::qWait(50);
    EXPECT_FALSE(tray.available());
}

TEST(Notifier, ShowsPlainTextAndGivesTheKeyBackOnAClick) {
    // The server announces body-markup, so it would read tags in the body as formatting; the
    // notifier therefore has to escape the title it was given.
    StandInNotificationServer server("notifications-markup", {"body", "body-markup", "actions"});
    ASSERT_TRUE(server.start());
    DesktopNotifier notifier(QDBusConnection::sessionBus());
    QSignalSpy activated(&notifier, &DesktopNotifier::activated);
    notifier.notify("Обновление новостей", "Добавлена новость: \"<b>R&D</b>\"", "news:7");
    ASSERT_TRUE(waitUntil([&server] { return server.shown().size() == 1; }));
    const auto& shown = server.shown().constFirst();
    EXPECT_EQ(shown.summary, "Обновление новостей");
    // The angle brackets and the ampersand are escaped, while the quotation marks stay as they
    // are.
    EXPECT_EQ(shown.body, "Добавлена новость: \"&lt;b&gt;R&amp;D&lt;/b&gt;\"");
    EXPECT_TRUE(shown.actions.contains("default"));
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "com.veltan.crm");

    // Another program's notification is not ours to open.
    server.click(shown.id + 100);
    server.click(shown.id);
    ASSERT_TRUE(waitUntil([&activated] { return activated.count() == 1; }));
    EXPECT_EQ(activated[0][0].toString(), "news:7");
    // Once closed, it is forgotten.
    server.click(shown.id);
    // Leaves time for a second activation to arrive, which would raise the count to 2.
    QTest::qWait(50);
    EXPECT_EQ(activated.count(), 1);
}

// The whole path in the frame: the home summary's answers, the inactive window, the setting.
class Integration : public testing::Test {
protected:
    // The network answers /api/main with whatever m_summary holds at that moment, so a test
    // changes the portal's content by assigning to it. Every other address gets a 404.
    Integration() {
        m_harness.access().keys().setPortalUrl("http://portal.test");
        m_harness.network().respond = [this](const TestNetwork::Sent& sent) {
            if (sent.url.path().endsWith("/api/main")) {
                return TestNetwork::json(200, m_summary);
            }
            return TestNetwork::json(404, "{}");
        };
        // GoogleTest's ASSERT macros return from the function, which a constructor does not allow,
        // hence EXPECT. Both servers are on the bus before the desktop part starts.
        EXPECT_TRUE(m_server.start());
        EXPECT_TRUE(m_watcher.start());
        m_harness.frame().desktop().start(QDBusConnection::sessionBus(), &m_window);
    }
    // Puts a signed-in user straight into the session and opens the workspace page. The requests
    // that follow are asynchronous, so tests wait for the first /api/main before they go on.
    void signIn() {
        m_harness.access().session().login(
            {"u1", "p1", "user@veltan.com", "EMPLOYEE", "Иван Смирнов", "a", "r"});
        m_harness.navigator().go(PageNavigator::workspacePage);
    }
    // The summary's next sending, at the cache's pace.
    void nextCheck() {
        // Counted before the clock moves, because the request may go out while it is being
        // advanced.
        const int before = int(m_harness.network().sentTo("/api/main").size());
        m_harness.manualClock()->advance(QueryCache::retentionMs);
        waitUntil([&] { return m_harness.network().sentTo("/api/main").size() > before; });
        QTest::qWait(20); // the answer's delivery and the notification's trip over the bus
    }

    // Takes the items as ready JSON objects separated by commas. The count of 2 is fixed and does
    // not follow the list.
    static QByteArray news(const QString& list) {
        return QStringLiteral(R"({"counts":{"news":2},"recent":{"news":[%1]}})").arg(list).toUtf8();
    }

    AccessHarness m_harness;
    StandInNotificationServer m_server{"notifications", {"body", "actions"}};
    StandInTrayWatcher m_watcher{"watcher"};
    QWindow m_window; // never shown: not active
    QByteArray m_summary =
        news(R"({"id":"1","title":"Старая","createdAt":"2025-01-01T00:00:00Z"})");
};

TEST_F(Integration, ANewPublicationRaisesOneNotificationWhoseClickOpensIt) {
    DesktopIntegration& desktop = m_harness.frame().desktop();
    QSignalSpy requested(&desktop, &DesktopIntegration::publicationRequested);
    signIn();
    ASSERT_TRUE(waitUntil([&] { return m_harness.network().sentTo("/api/main").size() == 1; }));
    // The first answer is only the starting point: its publication was there before the program
    // looked, so no notification may come even after this pause.
    QTest::qWait(20);
    EXPECT_TRUE(m_server.shown().isEmpty());

    // Publication 1 is repeated and 2 is a day younger, so exactly one of them is new.
    m_summary = news(R"({"id":"1","title":"Старая","createdAt":"2025-01-01T00:00:00Z"},
                        {"id":"2","title":"Свежая","createdAt":"2025-01-02T00:00:00Z"})");
    nextCheck();
    ASSERT_TRUE(waitUntil([&] { return m_server.shown().size() == 1; }));
    EXPECT_EQ(m_server.shown()[0].body, "Добавлена новость: \"Свежая\"");
    EXPECT_EQ(desktop.tray()->count(), 1);

    m_server.click(m_server.shown()[0].id);
    // The click travels back over the bus and comes out as the section and the id, taken apart
    // from the notification's key.
    ASSERT_TRUE(waitUntil([&] { return requested.count() == 1; }));
    EXPECT_EQ(requested[0][0].toString(), "news");
    EXPECT_EQ(requested[0][1].toString(), "2");
    // The window had not been shown before, so the click is what brought it up.
    EXPECT_TRUE(m_window.isVisible());

    // Opening the news clears the count.
    desktop.sectionShown("news");
    EXPECT_EQ(desktop.tray()->count(), 0);
    // The same answer once more raises nothing new.
    nextCheck();
    EXPECT_EQ(m_server.shown().size(), 1);
}

// The single /api/main request belongs to the opened page. Once the retention time has passed, the
// desktop part would ask again only for the sake of notifications, and with those off it must stay
// quiet.
TEST_F(Integration, TurnedOffThereIsNoNotificationAndNoRequestOfItsOwn) {
    m_harness.frame().desktopSettings().setNotifyPublications(false);
    signIn();
    ASSERT_TRUE(waitUntil([&] { return m_harness.network().sentTo("/api/main").size() == 1; }));
    // Would raise a notification if it were fetched, so the empty list below also speaks for the
    // setting.
    m_summary = news(R"({"id":"2","title":"Свежая","createdAt":"2025-01-02T00:00:00Z"})");
    m_harness.manualClock()->advance(QueryCache::retentionMs);
    QTest::qWait(50);
    EXPECT_EQ(m_harness.network().sentTo("/api/main").size(), 1);
    EXPECT_TRUE(m_server.shown().isEmpty());
}

TEST_F(Integration, CloseHidesOnlyWithTheSettingAndATray) {
    DesktopIntegration& desktop = m_harness.frame().desktop();
    // Waits for the tray first, so that the false on the next check can only come from the
    // setting.
    ASSERT_TRUE(waitUntil([&] { return m_harness.frame().desktopSettings().trayAvailable(); }));
    EXPECT_FALSE(desktop.hideOnClose());
    m_harness.frame().desktopSettings().setKeepInTray(true);
    EXPECT_TRUE(desktop.hideOnClose());
    // The panel goes away while the window is in the tray: the window comes back.
    m_watcher.stop();
    ASSERT_TRUE(waitUntil([&] { return !m_harness.frame().desktopSettings().trayAvailable(); }));
    // The setting is still on; without a tray a hidden window could not be reached, so closing
    // must not hide it.
    EXPECT_FALSE(desktop.hideOnClose());
    EXPECT_TRUE(m_window.isVisible());
}

} // namespace
