/*
 * Puts two QObjects on the session bus, each through its own named connection, so that tests can
 * play the desktop. start() exports an object and claims its well-known name. Incoming calls then
 * land in the public slots, which record what they were given for the tests to read back, while
 * signals carry the desktop's replies to the program.
 */
#include "DesktopBusStandIns.h"

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
constexpr auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                          QDBusConnection::ExportAllSignals;

} // namespace

StandInTrayWatcher::StandInTrayWatcher(const QString& connectionName)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {}

// stop() still needs the connection, so the name and object go before it is closed.
StandInTrayWatcher::~StandInTrayWatcher() {
    stop();
    QDBusConnection::disconnectFromBus(m_bus.name());
}

// The object is exported before the name is claimed, so a client that reacts to the name appearing
// already finds something to call.
bool StandInTrayWatcher::start() {
    return m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this, exported) &&
           m_bus.registerService(watcherService);
}

void StandInTrayWatcher::stop() {
    m_bus.unregisterService(watcherService);
    m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
}

// A service that registers twice is listed once.
void StandInTrayWatcher::RegisterStatusNotifierItem(const QString& service) {
    if (!m_registered.contains(service)) {
        m_registered.append(service);
    }
}

StandInNotificationServer::StandInNotificationServer(const QString& connectionName,
                                                     QStringList capabilities)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)),
      m_capabilities(std::move(capabilities)) {}

StandInNotificationServer::~StandInNotificationServer() {
    m_bus.unregisterService(notificationsService);
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(m_bus.name());
}

bool StandInNotificationServer::start() {
    return m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, exported) &&
           m_bus.registerService(notificationsService);
}

// The replaced id, icon and timeout are ignored: a replacement is appended as a further entry with
// its own id. The first call returns 1, the second 2.
uint StandInNotificationServer::Notify(const QString& appName, uint, const QString&,
                                       const QString& summary, const QString& body,
                                       const QStringList& actions, const QVariantMap& hints, int) {
    const uint id = m_next++;
    m_shown.append({id, appName, summary, body, actions, hints});
    return id;
}

// The entry stays in m_shown, so a test can still inspect it after closing.
void StandInNotificationServer::CloseNotification(uint id) {
    emit NotificationClosed(id, 3);
}

// Qt D-Bus sends the return value first and then the non-const reference parameters, which makes a
// reply of four strings.
QString StandInNotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                        QString& specVersion) const {
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("stand-in");
}

void StandInNotificationServer::click(uint id, const QString& action) {
    emit ActionInvoked(id, action);
    emit NotificationClosed(id, 2);
}
