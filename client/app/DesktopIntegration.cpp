/*
 * Carries portal answers to the desktop and clicks back to the workspace. While the workspace page
 * is shown, a ScreenQuery feeds each summary to the watch, whose count goes to the tray icon and
 * whose announcements go to the notifier. A click on a notification returns through open() as a
 * publicationRequested signal. The constructor connects only the settings; start() connects the
 * rest, and followPage() creates and deletes the query as the user signs in and out.
 */
#include "DesktopIntegration.h"

#include "DesktopNotifier.h"
#include "DesktopSettings.h"
#include "HomeSummary.h"
#include "Notifications.h"
#include "PageNavigator.h"
#include "QueryCache.h"
#include "Scheduler.h"
#include "ScreenQuery.h"
#include "TrayIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QWindow>

using namespace veltan::ui;
using namespace veltan::session;

using namespace veltan::shell;

namespace veltan::shell {
Q_DECLARE_LOGGING_CATEGORY(desktopLog)
}

namespace veltan::app {

// The pointers are borrowed and must outlive this object's use of them. The time zone is read
// once, so a later change of the system's zone is not followed.
DesktopIntegration::DesktopIntegration(DesktopSettings* settings, QueryCache* queries,
                                       PageNavigator* navigator, Scheduler* scheduler,
                                       Notifications* notifications, QObject* parent)
    : QObject(parent), m_settings(settings), m_queries(queries), m_navigator(navigator),
      m_scheduler(scheduler), m_notifications(notifications),
      m_watch(settings, scheduler, QTimeZone::systemTimeZone(), this) {
    connect(m_settings, &DesktopSettings::changed, this, &DesktopIntegration::hideOnCloseChanged);
    connect(m_settings, &DesktopSettings::trayAvailableChanged, this,
            &DesktopIntegration::hideOnCloseChanged);
    // The technical detail goes to the log, while the user sees a fixed text.
    connect(m_settings, &DesktopSettings::autostartFailed, this, [this](const QString& detail) {
        qCWarning(desktopLog) << "autostart entry:" << detail;
        m_notifications->error(DesktopSettings::autostartFailedText);
    });
}

DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::start(QDBusConnection bus, QWindow* window) {
    // A second call would add another icon and double each connection.
    if (m_tray) {
        return;
    }
    m_window = window;
    m_tray = new TrayIcon(bus, QImage(QStringLiteral(":/appicon/crm-veltan-256.png")), this);
    m_notifier = new DesktopNotifier(bus, this);
    connect(m_tray, &TrayIcon::availableChanged, this, [this](bool available) {
        m_settings->setTrayAvailable(available);
        // The panel went away while the window was in it: the program must not stay invisible.
        if (!available && m_window && !m_window->isVisible()) {
            showWindow();
        }
    });
    connect(m_tray, &TrayIcon::activated, this, &DesktopIntegration::showWindow);
    // Queued, so quitting begins from the event loop after the tray's own handler has returned.
    connect(m_tray, &TrayIcon::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(&m_watch, &PublicationWatch::unseenCountChanged, m_tray, &TrayIcon::setCount);
    connect(&m_watch, &PublicationWatch::announce, m_notifier, &DesktopNotifier::notify);
    connect(m_notifier, &DesktopNotifier::activated, this, &DesktopIntegration::open);
    // activeChanged reports only changes, so the present state is passed on first. Without a
    // window the watch keeps its initial "active" and announces nothing.
    if (m_window) {
        m_watch.setWindowActive(m_window->isActive());
        connect(m_window, &QWindow::activeChanged, this,
                [this] { m_watch.setWindowActive(m_window && m_window->isActive()); });
    }
    connect(m_navigator, &PageNavigator::pageChanged, this, &DesktopIntegration::followPage);
    // Started after the connections, so its first availability signal is not missed. followPage()
    // is then called by hand because the user may already be signed in.
    m_tray->start();
    followPage();
}

// Both are required: a window hidden without a tray would leave the user no icon to bring it back.
bool DesktopIntegration::hideOnClose() const {
    return m_settings->keepInTray() && m_settings->trayAvailable();
}

void DesktopIntegration::showWindow() {
    if (!m_window) {
        return;
    }
    if (m_window->visibility() == QWindow::Minimized) {
        m_window->showNormal();
    } else {
        m_window->show();
    }
    m_window->raise();
    m_window->requestActivate();
}

void DesktopIntegration::sectionShown(const QString& section) {
    m_watch.sectionShown(section);
}

// Splits at the first colon: "news:42" gives "news" and "42", and "news:" gives an empty id,
// meaning the list. A key without a colon is ignored.
void DesktopIntegration::open(const QString& key) {
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0) {
        return;
    }
    showWindow();
    emit publicationRequested(key.left(colon), key.mid(colon + 1));
}

// Whether the query exists is the record of being signed in, so repeated calls with the same state
// do nothing.
void DesktopIntegration::followPage() {
    const bool signedIn = m_navigator->page() == PageNavigator::workspacePage;
    if (signedIn == (m_summary != nullptr)) {
        return;
    }
    if (!signedIn) {
        // Deleting the query also ends its connection and its pending refetch. The pointer must be
        // cleared for the test above, and the reset drops any summary still being read.
        delete m_summary;
        m_summary = nullptr;
        m_watch.reset();
        return;
    }
    m_summary = new ScreenQuery(m_queries, this);
    // Connected before the path is set, so an early answer is not lost.
    connect(m_summary, &ScreenQuery::dataChanged, this,
            [this] { m_watch.take(m_summary->answer()); });
    m_summary->setPath(veltan::workspace::HomeSummary::path);
    scheduleRefetch();
}

// Each shot books the next even while announcements are off, so turning them on takes effect at
// the next tick.
void DesktopIntegration::scheduleRefetch() {
    // The summary's context: a sign-out ends the chain with it.
    m_scheduler->singleShot(QueryCache::retentionMs, m_summary, [this] {
        if (m_settings->notifyPublications()) {
            m_summary->refetch();
        }
        scheduleRefetch();
    });
}

} // namespace veltan::app
