#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class ApiClientCache;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::people {

// The password change dialog: the own password (old one required) or, for an administrator, the
// password of the employee being edited, addressed by the account id. Each edit of a field sets
// its flag to "shorter than 8 characters". One request at a time.
//
//   PasswordChange { adminMode: true; accountId: form.accountId; onDone: dialog.shown = false }
class PasswordChange : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Administrator mode needs both the wish and an account id; otherwise the own password.
    Q_PROPERTY(bool adminMode READ adminMode WRITE setAdminMode NOTIFY modeChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY modeChanged)
    Q_PROPERTY(bool ownMode READ ownMode NOTIFY modeChanged)
    Q_PROPERTY(QString oldPassword READ oldPassword WRITE setOldPassword NOTIFY changed)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY changed)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
    Q_PROPERTY(bool oldShown READ oldShown WRITE setOldShown NOTIFY changed)
    Q_PROPERTY(bool newShown READ newShown WRITE setNewShown NOTIFY changed)
    Q_PROPERTY(
        bool confirmationShown READ confirmationShown WRITE setConfirmationShown NOTIFY changed)
    // Drawn red: the old password by its flag; the new one and the confirmation by their own
    // flag or while the two differ.
    Q_PROPERTY(bool oldRed READ oldRed NOTIFY changed)
    Q_PROPERTY(bool newRed READ newRed NOTIFY changed)
    Q_PROPERTY(bool confirmationRed READ confirmationRed NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Something is typed: closing the dialog asks first.
    Q_PROPERTY(bool modified READ modified NOTIFY changed)

public:
    static inline const QString doneText = QStringLiteral("Пароль успешно изменён");
    static inline const QString failedText = QStringLiteral("Произошла ошибка");

    // In QML the frame's API client and notifications.
    explicit PasswordChange(QObject* parent = nullptr);
    PasswordChange(veltan::session::ApiClientCache* clients,
                   veltan::ui::Notifications* notifications, QObject* parent = nullptr);

    bool adminMode() const { return m_adminWanted && !m_accountId.isEmpty(); }
    void setAdminMode(bool admin);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString& id);
    bool ownMode() const { return !adminMode(); }

    QString oldPassword() const { return m_old; }
    void setOldPassword(const QString& text);
    QString newPassword() const { return m_new; }
    void setNewPassword(const QString& text);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString& text);
    bool oldShown() const { return m_oldShown; }
    void setOldShown(bool shown);
    bool newShown() const { return m_newShown; }
    void setNewShown(bool shown);
    bool confirmationShown() const { return m_confirmationShown; }
    void setConfirmationShown(bool shown);

    bool oldRed() const { return m_oldError; }
    bool newRed() const { return m_newError || m_new != m_confirmation; }
    bool confirmationRed() const { return m_confirmationError || m_new != m_confirmation; }
    bool canSubmit() const;
    bool busy() const { return m_busy; }
    bool modified() const {
        return !m_old.isEmpty() || !m_new.isEmpty() || !m_confirmation.isEmpty();
    }

    // The dialog opens empty and hidden.
    Q_INVOKABLE void reset();
    // "Сменить пароль": sends the one request of the mode; does nothing while not allowed.
    Q_INVOKABLE void submit();

signals:
    void modeChanged();
    void changed();
    void busyChanged();
    // The password was changed: the dialog closes.
    void done();

private:
    void setBusy(bool busy);

    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    bool m_adminWanted = false;
    QString m_accountId;
    QString m_old;
    QString m_new;
    QString m_confirmation;
    bool m_oldShown = false;
    bool m_newShown = false;
    bool m_confirmationShown = false;
    bool m_oldError = false;
    bool m_newError = false;
    bool m_confirmationError = false;
    bool m_busy = false;
};

} // namespace veltan::people
