#pragma once

#include <QObject>
#include <memory>

class DropdownHub;
class LinkHandler;
class Notifications;
class PageGuard;
class PageNavigator;
class PortalAccess;
class QQmlEngine;
class Scheduler;
class SectionScreens;
class ShellOperations;

// The objects the window frame shares across both pages, created once for the program's life
// and handed to QML as singletons.
class AppFrame : public QObject {
    Q_OBJECT

public:
    explicit AppFrame(QObject* parent = nullptr);
    ~AppFrame() override;

    // The compiled-in Roboto weights; false when one could not be loaded.
    static bool loadFonts();
    void attach(QQmlEngine& engine);

    Notifications& notifications() { return *m_notifications; }
    PortalAccess& access() { return *m_access; }
    // Where the subsystems built on the workspace register their section screens.
    SectionScreens& sectionScreens() { return *m_sectionScreens; }

private:
    std::unique_ptr<Scheduler> m_scheduler;
    ShellOperations* m_shell;
    LinkHandler* m_links;
    PageNavigator* m_navigator;
    Notifications* m_notifications;
    PageGuard* m_guard;
    PortalAccess* m_access;
    DropdownHub* m_dropdowns;
    SectionScreens* m_sectionScreens;
};
