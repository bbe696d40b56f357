/*
 * Sends notifications over D-Bus without blocking and turns clicks on them back into the caller's
 * keys. A notification's key is stored under the id from the server's reply; ActionInvoked looks
 * that id up and emits activated, and NotificationClosed drops it. Before sending, notify asks for
 * the server's capabilities if that is still to be done, and the answer settles whether later
 * bodies are escaped. Replies and signals come back through the event loop, so the owning thread
 * has to run one.
 */
#include "DesktopNotifier.h"

#include "AppInfo.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QStringList>

namespace veltan::shell {

Q_LOGGING_CATEGORY(desktopLog, "veltan.desktop")

namespace {

const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    // The slots are matched by their signature text, so a changed parameter list in the header
    // must be repeated here, or the connection fails at run time only.
    m_bus.connect(service, path, interfaceName, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interfaceName, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
}

QString DesktopNotifier::escapeMarkup(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the source keeps the ampersands of new entities from being escaped again:
    // "<b>&" becomes "&lt;b&gt;&amp;".
    for (QChar c : text) {
        if (c == u'&') {
            escaped += QStringLiteral("&amp;");
        } else if (c == u'<') {
            escaped += QStringLiteral("&lt;");
        } else if (c == u'>') {
            escaped += QStringLiteral("&gt;");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void DesktopNotifier::askCapabilities() {
    if (m_asked) {
        return;
    }
    // Set before the reply arrives, so notifications sent meanwhile do not ask a second time.
    m_asked = true;
    const QDBusMessage call = QDBusMessage::createMethodCall(service, path, interfaceName,
                                                             QStringLiteral("GetCapabilities"));
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError()) {
            m_asked = false; // asked again with the next notification
            return;
        }
        m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

void DesktopNotifier::notify(const QString& summary, const QString& body, const QString& key) {
    if (!m_bus.isConnected()) {
        return;
    }
    askCapabilities();
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interfaceName, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), veltan::app::identifier},
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
    };
    // The C++ types fix the D-Bus signature, hence the explicit uint and int. Zero replaces no
    // earlier notification, the action list pairs an id with its label, and -1 leaves the display
    // time to the server.
    call << veltan::app::productName << uint(0) << veltan::app::identifier << summary
         << (m_bodyMarkup ? escapeMarkup(body) : body)
         << QStringList{defaultAction, QStringLiteral("Открыть")} << hints << int(-1);
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    qCInfo(desktopLog) << "no desktop notification:" << reply.error().message();
                    return;
                }
                m_keys.insert(reply.value(), key);
            });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    // Ids without a stored key are ignored, as the server's signals may concern other programs'
    // notifications.
    if (action != defaultAction || !m_keys.contains(id)) {
        return;
    }
    emit activated(m_keys.value(id));
}

void DesktopNotifier::onClosed(uint id, uint) {
    // Without this the map would grow with each notification shown.
    m_keys.remove(id);
}

} // namespace veltan::shell
