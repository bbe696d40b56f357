#pragma once

#include "QmlInstance.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QSettings;

namespace veltan::shell {
class Scheduler;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::session {

class CredentialStore;

// The two values that outlive the program: the portal address as typed at sign-in (plain
// settings, keyed by the application identifier) and, when the user asked to be remembered, the
// refresh token — only ever in the system's credential store, never in a file, never logged.
//
// The credential store answers asynchronously and may be missing, locked or hang. A store that
// fails never stops a sign-in: the token is simply not kept, and a failed attempt to keep it is
// reported to the user with one error notification.
class PersistedKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString portalUrl READ portalUrl NOTIFY portalUrlChanged)

public:
    static inline const QString rememberFailedText =
        QStringLiteral("Не удалось запомнить вход: хранилище паролей системы недоступно");
    // A store that has not answered a read by then is treated as empty, so a hanging Secret
    // Service cannot keep the sign-in page waiting.
    static constexpr int readTimeoutMs = 10000;

    // `settings` holds portalUrl; nullptr means the user's settings of com.veltan.crm.
    PersistedKeys(std::unique_ptr<QSettings> settings, CredentialStore* store,
                  veltan::shell::Scheduler* scheduler, veltan::ui::Notifications* notifications,
                  QObject* parent = nullptr);
    ~PersistedKeys() override;

    static PersistedKeys* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<PersistedKeys>::create(qml, js);
    }

    // Empty when never stored.
    QString portalUrl() const;
    void setPortalUrl(const QString& address);

    // Calls `done` once with the stored token, or an empty text when there is none, it was
    // remembered for another portal address than portalUrl, the store is unavailable or it did
    // not answer within readTimeoutMs. Not called when `context` is gone.
    void readRefreshToken(QObject* context, std::function<void(const QString& token)> done);
    // Keeps `token` in the credential store for the current portalUrl, replacing an older one.
    // On failure the error notification rememberFailedText is shown and nothing is kept.
    void storeRefreshToken(const QString& token);
    // Forgets the stored token (sign-out); a missing one is fine.
    void removeRefreshToken();

signals:
    void portalUrlChanged();
    // Completion of the last storeRefreshToken / removeRefreshToken, for whoever needs to wait.
    void refreshTokenStored(bool kept);
    void refreshTokenRemoved(bool removed);

private:
    std::unique_ptr<QSettings> m_settings;
    CredentialStore* m_store;
    veltan::shell::Scheduler* m_scheduler;
    veltan::ui::Notifications* m_notifications;
};

} // namespace veltan::session
