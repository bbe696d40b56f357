// The desktop's file chooser through the XDG desktop portal, against a stand-in portal on a
// private session bus (the test runs under dbus-run-session): what the chooser asks for
// (title, several files, the filters, the folder to start in) and how each answer of the portal
// ends — chosen files, a cancel, a portal that cannot show one (our own chooser comes instead).
#include "PortalFileChooser.h"
#include "Waiting.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace veltan::ui;

namespace {

// Puts a StandInChooser on the session bus under the desktop portal's name and path, so that the
// call made by PortalFileChooser lands in this process. OpenFile keeps the title and options for
// later checks, and a timer then sends Response with `response` and `uris`. A test therefore calls
// runPortal() and sets those fields first, then starts the chooser and waits with the event loop
// running until it emits chosen, cancelled or failed.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Answers OpenFile as the portal does: the request's path at once, its Response later.
class StandInChooser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    // Read when the timer fires, not when OpenFile is called. In the portal's protocol 0 is
    // success, 1 a cancel by the user, 2 any other end.
    uint response = 0;
    QStringList uris;
    QString title;
    QVariantMap options;

public slots:
    // The trailing QDBusMessage is no part of the D-Bus signature: Qt fills it in, and it gives
    // the caller's bus name.
    QDBusObjectPath OpenFile(const QString& parentWindow, const QString& chooserTitle,
                             const QVariantMap& chooserOptions, const QDBusMessage& message) {
        Q_UNUSED(parentWindow);
        title = chooserTitle;
        options = chooserOptions;
        QString sender = message.service();
        // The request path holds the caller's unique name without its colon and with dots as
        // underscores: ":1.42" with token "t" gives ".../request/1_42/t". A caller can work this
        // path out before it calls.
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                             chooserOptions.value(QStringLiteral("handle_token")).toString();
        // The reply leaves only after this slot returns, so the signal waits for the next turn of
        // the event loop and cannot overtake it.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << QVariant::fromValue(QVariantMap{{QStringLiteral("uris"), uris}});
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(path);
    }
};

class DesktopPortal : public testing::Test {
protected:
    void SetUp() override {
        // The variable is checked first, so without an address the bus is not touched here. A skip
        // in SetUp leaves out the test body, but TearDown still runs.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
            !QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        }
    }
    // The connection outlives each test. A name left registered would give the test without a
    // portal something to call.
    void TearDown() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(portalPath);
        bus.unregisterService(portalService);
    }
    void runPortal() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.registerService(portalService));
        ASSERT_TRUE(bus.registerObject(portalPath, &portal, QDBusConnection::ExportAllSlots));
    }

    StandInChooser portal;
    PortalFileChooser::Options options{QStringLiteral("Добавить файлы"),
                                       {QStringLiteral("Файлы (*.pdf *.txt)")},
                                       true,
                                       QStringLiteral("/home/ivan/Документы"),
                                       {}};
};

// Nobody owns the service name here, and start() itself has to say so: no signal is awaited.
TEST_F(DesktopPortal, WithoutAPortalNothingStartsAndTheNextChooserIsTried) {
    PortalFileChooser chooser;
    EXPECT_FALSE(chooser.start(options));
}

TEST_F(DesktopPortal, AsksForSeveralFilteredFilesFromTheFolderAndTakesTheChoice) {
    runPortal();
    portal.uris = {QStringLiteral("file:///home/ivan/%D0%9E%D1%82%D1%87%D1%91%D1%82.pdf"),
                   QStringLiteral("file:///home/ivan/plan.txt")};
    PortalFileChooser chooser;
    // The spy exists before start(), so no answer can slip past it.
    QSignalSpy chosen(&chooser, &PortalFileChooser::chosen);
    ASSERT_TRUE(chooser.start(options));
    ASSERT_TRUE(waitUntil([&] { return chosen.size() == 1; }));

    const auto files = chosen.first().first().value<QList<QUrl>>();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].toLocalFile(), QStringLiteral("/home/ivan/Отчёт.pdf"));
    EXPECT_EQ(portal.title, QStringLiteral("Добавить файлы"));
    EXPECT_TRUE(portal.options.value(QStringLiteral("multiple")).toBool());
    // The portal takes the folder as bytes ending in a zero, which is part of the compared value.
    EXPECT_EQ(portal.options.value(QStringLiteral("current_folder")).toByteArray(),
              QByteArray("/home/ivan/Документы") + '\0');
    // One filter of glob rules under its label, as a(sa(us)).
    const auto filters = portal.options.value(QStringLiteral("filters")).value<QDBusArgument>();
    EXPECT_EQ(filters.currentSignature(), QStringLiteral("a(sa(us))"));
}

TEST_F(DesktopPortal, ACancelIsACancelAndABrokenPortalHandsOver) {
    runPortal();
    for (const uint response : {1u, 2u}) {
        portal.response = response;
        PortalFileChooser chooser;
        QSignalSpy cancelled(&chooser, &PortalFileChooser::cancelled);
        QSignalSpy failed(&chooser, &PortalFileChooser::failed);
        ASSERT_TRUE(chooser.start(options));
        // Waits for whichever signal comes first; the checks below then show that the other one
        // was not emitted as well.
        ASSERT_TRUE(waitUntil([&] { return cancelled.size() + failed.size() == 1; }));
        EXPECT_EQ(cancelled.size(), response == 1 ? 1 : 0);
        EXPECT_EQ(failed.size(), response == 2 ? 1 : 0);
    }
}

} // namespace

#include "test_file_chooser_portal.moc"
