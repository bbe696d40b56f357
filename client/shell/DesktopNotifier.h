#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

namespace veltan::shell {

// Desktop notifications through org.freedesktop.Notifications on the session bus. Each carries
// a key of the caller's; a click on it (its default action) gives that key back. The texts are
// always shown as plain text: where the server reads markup in the body, it is escaped.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    explicit DesktopNotifier(QDBusConnection bus, QObject* parent = nullptr);

    // Nothing happens without a bus; a server that is missing or fails is only logged.
    void notify(const QString& summary, const QString& body, const QString& key);

    // "&", "<" and ">" as entities: the markup subset of the notification servers.
    static QString escapeMarkup(const QString& text);

signals:
    void activated(const QString& key);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    void askCapabilities();

    QDBusConnection m_bus;
    QHash<uint, QString> m_keys;
    // Until the server says otherwise it is taken to read markup, so nothing is ever read as it.
    bool m_bodyMarkup = true;
    bool m_asked = false;
};

} // namespace veltan::shell
