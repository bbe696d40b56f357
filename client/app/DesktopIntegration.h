#pragma once

#include "PublicationWatch.h"
#include "QmlInstance.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QWindow;

namespace veltan::session {
class QueryCache;
class ScreenQuery;
} // namespace veltan::session
namespace veltan::shell {
class DesktopNotifier;
class DesktopSettings;
class PageNavigator;
class Scheduler;
class TrayIcon;
} // namespace veltan::shell
namespace veltan::ui {
class Notifications;
}

namespace veltan::app {

// The program as a citizen of the desktop: the tray icon with the count of new publications,
// desktop notifications of new news and articles, closing to the tray. It reads the home
// dashboard's own summary request (GET /main) through the shared cache while someone is signed
// in, sent again at the cache's pace (every 5 minutes) only while announcements are on.
// Nothing of this runs until start(): the tests and tools that build the frame never touch the
// session bus, and see no extra request.
class DesktopIntegration : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Desktop)
    QML_SINGLETON
    // Closing the window only hides it: the user asked for it and a tray shows the program.
    Q_PROPERTY(bool hideOnClose READ hideOnClose NOTIFY hideOnCloseChanged)

public:
    DesktopIntegration(veltan::shell::DesktopSettings* settings,
                       veltan::session::QueryCache* queries,
                       veltan::shell::PageNavigator* navigator, veltan::shell::Scheduler* scheduler,
                       veltan::ui::Notifications* notifications, QObject* parent);
    ~DesktopIntegration() override;

    static DesktopIntegration* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<DesktopIntegration>::create(qml, js);
    }

    // Puts the tray icon on `bus` and starts watching for new publications for `window`.
    void start(QDBusConnection bus, QWindow* window);

    bool hideOnClose() const;
    // Shows the window in front: from the tray, a notification or a second start.
    void showWindow();

    // The workspace shows another section.
    Q_INVOKABLE void sectionShown(const QString& section);
    // A notification's key ("news:42"): shows the window and asks the workspace to open it.
    void open(const QString& key);

    PublicationWatch& watch() { return m_watch; }
    veltan::shell::TrayIcon* tray() const { return m_tray; }
    veltan::shell::DesktopNotifier* notifier() const { return m_notifier; }

signals:
    void hideOnCloseChanged();
    // The workspace opens the section and, when `id` is not empty, that publication in it.
    void publicationRequested(const QString& section, const QString& id);

private:
    void followPage();
    void scheduleRefetch();

    veltan::shell::DesktopSettings* m_settings;
    veltan::session::QueryCache* m_queries;
    veltan::shell::PageNavigator* m_navigator;
    veltan::shell::Scheduler* m_scheduler;
    veltan::ui::Notifications* m_notifications;
    PublicationWatch m_watch;
    veltan::shell::TrayIcon* m_tray = nullptr;
    veltan::shell::DesktopNotifier* m_notifier = nullptr;
    QPointer<QWindow> m_window;
    veltan::session::ScreenQuery* m_summary = nullptr;
};

} // namespace veltan::app
