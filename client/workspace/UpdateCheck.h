#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class ApiClientCache;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::workspace {

// "Проверить обновления" of the home dashboard: administrators only, one check at a time. The
// answer's message is shown as a notification; nothing is downloaded or installed. A check
// outlives the screen that started it, so its notification still appears after the user moved on.
class UpdateCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY allowedChanged)
    Q_PROPERTY(bool allowed READ allowed NOTIFY allowedChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    static inline const QString failedText =
        QStringLiteral("Произошла ошибка при проверке обновлений");
    static inline const QString doneText = QStringLiteral("Проверка обновлений завершена");

    // In QML the frame's API client and notifications are used.
    explicit UpdateCheck(QObject* parent = nullptr);
    UpdateCheck(veltan::session::ApiClientCache* clients, veltan::ui::Notifications* notifications,
                QObject* parent = nullptr);

    QString role() const { return m_role; }
    void setRole(const QString& role);
    bool allowed() const;
    bool running() const { return m_running; }

    // Does nothing while a check runs or for anyone but an administrator.
    Q_INVOKABLE void check();

signals:
    void allowedChanged();
    void runningChanged();

private:
    void setRunning(bool running);

    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    QString m_role;
    bool m_running = false;
};

} // namespace veltan::workspace
