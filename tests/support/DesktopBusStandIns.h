#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Small stand-ins for the desktop's side of the session bus, for tests that run under their own
// bus (dbus-run-session): a StatusNotifierWatcher (the panel that shows tray items) and a
// notification server. Each sits on a connection of its own, so the program under test talks
// to it as to another process.

class StandInTrayWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registered)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StandInTrayWatcher(const QString& connectionName);
    ~StandInTrayWatcher() override;

    // Takes the watcher's name on the bus; false when it could not.
    bool start();
    void stop();
    QDBusConnection bus() const { return m_bus; }

    QStringList registered() const { return m_registered; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QDBusConnection m_bus;
    QStringList m_registered;
};

class StandInNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    StandInNotificationServer(const QString& connectionName, QStringList capabilities);
    ~StandInNotificationServer() override;

    bool start();
    QDBusConnection bus() const { return m_bus; }
    const QList<Shown>& shown() const { return m_shown; }
    // As a click on the notification: its action, then its closing.
    void click(uint id, const QString& action = QStringLiteral("default"));

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities() const { return m_capabilities; }
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) const;

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QStringList m_capabilities;
    QList<Shown> m_shown;
    uint m_next = 1;
};
