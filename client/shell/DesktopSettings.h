#pragma once

#include "QmlInstance.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSettings;

namespace veltan::shell {

// How the program lives on the desktop, kept in the program's settings store next to the portal
// address: close to the tray, announce new publications, start with the session (which also
// writes or removes the autostart entry), and when the user last looked at each publication
// list, for the tray's count.
class DesktopSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Closing the window leaves the program in the tray (only while a tray is there). Off at first.
    Q_PROPERTY(bool keepInTray READ keepInTray WRITE setKeepInTray NOTIFY changed)
    // Desktop notifications of new news and articles while the window is not active. On at first.
    Q_PROPERTY(
        bool notifyPublications READ notifyPublications WRITE setNotifyPublications NOTIFY changed)
    // The autostart entry is there. Turning it on or off writes or removes it.
    Q_PROPERTY(bool startWithSession READ startWithSession WRITE setStartWithSession NOTIFY changed)
    // The desktop shows tray icons (a StatusNotifierItem watcher runs).
    Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY trayAvailableChanged)

public:
    static inline const QString autostartFailedText =
        QStringLiteral("Не удалось изменить автозапуск программы");

    struct Options {
        // nullptr: the user's settings of com.veltan.crm.
        std::unique_ptr<QSettings> settings;
        // Empty: the user's XDG autostart folder.
        QString autostartFolder;
        // Empty: this program's own file.
        QString executable;
    };

    DesktopSettings(Options options, QObject* parent);
    ~DesktopSettings() override;

    static DesktopSettings* create(QQmlEngine* qml, QJSEngine* js) {
        return QmlInstance<DesktopSettings>::create(qml, js);
    }

    bool keepInTray() const;
    void setKeepInTray(bool keep);
    bool notifyPublications() const;
    void setNotifyPublications(bool notify);
    bool startWithSession() const;
    void setStartWithSession(bool start);
    bool trayAvailable() const { return m_trayAvailable; }
    void setTrayAvailable(bool available);

    QString autostartFolder() const { return m_autostartFolder; }

    // When the user last opened "news" or "knowledge"; invalid when never.
    QDateTime seenAt(const QString& section) const;
    void setSeenAt(const QString& section, const QDateTime& at);

signals:
    void changed();
    void trayAvailableChanged();
    // The autostart entry could not be written or removed; `detail` is for the log.
    void autostartFailed(const QString& detail);

private:
    void setFlag(const QString& key, bool value);

    std::unique_ptr<QSettings> m_settings;
    QString m_autostartFolder;
    QString m_executable;
    bool m_trayAvailable = false;
};

} // namespace veltan::shell
