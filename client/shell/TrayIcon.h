#pragma once

#include "TrayTypes.h"

#include <QDBusConnection>
#include <QImage>
#include <QObject>

class QDBusServiceWatcher;

namespace veltan::shell {

// The program's icon in the desktop's tray, as a StatusNotifierItem on the session bus with a
// small com.canonical.dbusmenu menu ("Открыть", "Выйти"). It exists only where a
// StatusNotifierWatcher runs, and comes back by itself when the watcher (the panel) restarts.
// The icon carries the count of new publications as a badge; the tooltip says it in words.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    static inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString menuPath = QStringLiteral("/MenuBar");
    enum MenuId { MenuRoot = 0, MenuOpen = 1, MenuSeparator = 2, MenuQuit = 3 };

    TrayIcon(QDBusConnection bus, QImage icon, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Puts the item on the bus and offers it to the watcher, now and whenever one appears.
    void start();
    // A watcher took the item: the tray shows it.
    bool available() const { return m_available; }
    QString serviceName() const { return m_service; }

    int count() const { return m_count; }
    void setCount(int count);

    // What the item shows, for its D-Bus interface.
    QString status() const;
    QString toolTipText() const;
    TrayPixmaps pixmaps() const;

signals:
    void availableChanged(bool available);
    // A click on the item or on "Открыть".
    void activated();
    void quitRequested();

    // For the item's D-Bus interface.
    void iconChanged();
    void statusChanged(const QString& status);

private:
    void offer();
    void setAvailable(bool available);

    QDBusConnection m_bus;
    QImage m_icon;
    QString m_service;
    QDBusServiceWatcher* m_watcher = nullptr;
    class QObject* m_menu = nullptr;
    int m_count = 0;
    bool m_available = false;
    bool m_started = false;
};

} // namespace veltan::shell
