#pragma once

#include "PortalAccess.h"
#include "Scheduler.h"
#include "ShellOperations.h"

#include <QObject>
#include <QSettings>
#include <memory>

class QQmlEngine;

namespace veltan::org {
class DepartmentList;
}
namespace veltan::shell {
class DesktopSettings;
class LinkHandler;
class PageGuard;
class PageNavigator;
} // namespace veltan::shell
namespace veltan::ui {
class DropdownHub;
class Notifications;
} // namespace veltan::ui
namespace veltan::workspace {
class SectionRegistry;
}

namespace veltan::app {

class DesktopIntegration;

// The objects the window frame shares across both pages, created once for the program's life
// and handed to QML as singletons. The window, the Qt Quick tests and the screenshot tool all
// build this one frame; only its collaborators differ.
class AppFrame : public QObject {
    Q_OBJECT

public:
    struct Options {
        // nullptr: the real clock.
        std::unique_ptr<veltan::shell::Scheduler> scheduler;
        // Settings location, credential store, network and request time limit of portal access;
        // left empty, the user's own.
        veltan::session::PortalAccess::Options access;
        // Both empty: the desktop's handlers and the user's Downloads folder.
        veltan::shell::ShellOperations::Opener opener;
        QString downloadsFolder;
        // The desktop settings' store and autostart folder; left empty, beside access.settings
        // when that is given (so a test's frame never touches the user's own), else the user's.
        std::unique_ptr<QSettings> desktopSettings;
        QString autostartFolder;
    };

    explicit AppFrame(Options options = {}, QObject* parent = nullptr);
    ~AppFrame() override;

    // Every library's sections, each library registering its own, in sidebar order.
    static void registerSections(veltan::workspace::SectionRegistry& sections);
    // The compiled-in Roboto weights; false when one could not be loaded.
    static bool loadFonts();
    // Import path and icon provider of the engine that shows the frame's pages.
    void attach(QQmlEngine& engine);

    veltan::shell::Scheduler& scheduler() { return *m_scheduler; }
    veltan::shell::ShellOperations& shell() { return *m_shell; }
    veltan::shell::PageNavigator& navigator() { return *m_navigator; }
    veltan::ui::Notifications& notifications() { return *m_notifications; }
    veltan::session::PortalAccess& access() { return *m_access; }
    // The workspace's one department list, shared by every screen that shows departments.
    veltan::org::DepartmentList& departments() { return *m_departments; }
    veltan::shell::DesktopSettings& desktopSettings() { return *m_desktopSettings; }
    // Tray, desktop notifications and closing to the tray; idle until the program starts it.
    DesktopIntegration& desktop() { return *m_desktop; }

private:
    // First: it reads the settings location before portal access takes it.
    veltan::shell::DesktopSettings* m_desktopSettings;
    std::unique_ptr<veltan::shell::Scheduler> m_scheduler;
    veltan::shell::ShellOperations* m_shell;
    veltan::shell::LinkHandler* m_links;
    veltan::shell::PageNavigator* m_navigator;
    veltan::ui::Notifications* m_notifications;
    veltan::shell::PageGuard* m_guard;
    veltan::session::PortalAccess* m_access;
    veltan::ui::DropdownHub* m_dropdowns;
    std::unique_ptr<veltan::workspace::SectionRegistry> m_sections;
    veltan::org::DepartmentList* m_departments;
    DesktopIntegration* m_desktop;
};

} // namespace veltan::app
