#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace veltan::shell {
class PageNavigator;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::session {

class ApiClientCache;
class PersistedKeys;
class Session;
struct ApiResult;

// The state and the actions of the sign-in page, created each time the page is shown. The page
// only lays out and binds to this object.
//
// On creation the address is prefilled from the persisted portalUrl and, when a refresh token is
// remembered too, the automatic sign-in runs (POST /auth/me with that token). Otherwise the user
// fills the form and submits; success fills the session and moves to the workspace page.
class SignInForm : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool addressError READ addressError NOTIFY addressChanged)
    Q_PROPERTY(bool emailError READ emailError NOTIFY emailChanged)
    Q_PROPERTY(bool passwordError READ passwordError NOTIFY passwordChanged)
    Q_PROPERTY(
        bool passwordShown READ passwordShown WRITE setPasswordShown NOTIFY passwordShownChanged)
    Q_PROPERTY(bool remember READ remember WRITE setRemember NOTIFY rememberChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // "Войти" is enabled: no error flag, no empty text, not loading.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    static inline const QString signedInText = QStringLiteral("Вы успешно вошли в систему");
    static inline const QString signInFailedText =
        QStringLiteral("Произошла ошибка при входе в систему");
    static inline const QString unknownErrorText = QStringLiteral("Произошла неизвестная ошибка");
    static inline const QString autoSignedInText = QStringLiteral("Автоматическая авторизация");
    static inline const QString autoSignInFailedText =
        QStringLiteral("Ошибка автоматической авторизации");

    struct Frame {
        Session* session;
        PersistedKeys* keys;
        ApiClientCache* clients;
        veltan::ui::Notifications* notifications;
        veltan::shell::PageNavigator* navigator;
    };

    // In QML the frame's singletons are used.
    explicit SignInForm(QObject* parent = nullptr);
    explicit SignInForm(const Frame& frame, QObject* parent = nullptr);
    ~SignInForm() override;

    QString address() const { return m_address; }
    QString email() const { return m_email; }
    QString password() const { return m_password; }
    // Each change stores the text and sets its error flag to the failure of its check.
    void setAddress(const QString& address);
    void setEmail(const QString& email);
    void setPassword(const QString& password);
    bool addressError() const { return m_addressError; }
    bool emailError() const { return m_emailError; }
    bool passwordError() const { return m_passwordError; }
    bool passwordShown() const { return m_passwordShown; }
    void setPasswordShown(bool shown);
    bool remember() const { return m_remember; }
    void setRemember(bool remember);
    bool loading() const { return m_loading; }
    bool canSubmit() const;

    // The page is shown: prefill the address and try the automatic sign-in. Runs once; QML calls
    // it on completion.
    void start();
    // "Войти" or Enter: the form sign-in, when the three checks pass and nothing is running.
    Q_INVOKABLE void submit();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void addressChanged();
    void emailChanged();
    void passwordChanged();
    void passwordShownChanged();
    void rememberChanged();
    void loadingChanged();
    void canSubmitChanged();

private:
    void automaticSignIn(const QString& refreshToken);
    void onLoginAnswer(const ApiResult& result);
    void onMeAnswer(const ApiResult& result);
    // Stores a field's new text and sets its error flag to the failure of its check.
    void edit(QString& text, bool& error, const QString& value, bool (*check)(const QString&),
              void (SignInForm::*changed)());
    void setLoading(bool loading);
    void updateCanSubmit();

    Frame m_frame;
    QString m_address;
    QString m_email;
    QString m_password;
    bool m_addressError = false;
    bool m_emailError = false;
    bool m_passwordError = false;
    bool m_passwordShown = false;
    bool m_remember = false;
    bool m_loading = false;
    bool m_canSubmit = false;
    bool m_started = false;
    // The form was sent or the page moved on: a late automatic sign-in must not start.
    bool m_formUsed = false;
};

} // namespace veltan::session
