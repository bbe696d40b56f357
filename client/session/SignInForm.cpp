/*
 * Drives the sign-in page along two paths that end alike on success: the session is filled, a
 * notice is shown and the workspace page opens. start() prefills the address and, when a
 * remembered token is found, sends it to /auth/me; submit() sends the typed email and password to
 * /auth/login. The three text setters share edit(), and both edit() and setLoading() refresh
 * m_canSubmit, which closes submit() while a request runs.
 */
#include "SignInForm.h"

#include "AccessLog.h"
#include "ApiClientCache.h"
#include "ApiTransport.h"
#include "FieldChecks.h"
#include "Notifications.h"
#include "PageNavigator.h"
#include "PersistedKeys.h"
#include "Session.h"
#include "SignInAnswer.h"

#include <QJsonObject>

using namespace veltan::ui;

namespace veltan::session {

using namespace veltan::shell;

SignInForm::SignInForm(QObject* parent)
    : SignInForm(Frame{QmlInstance<Session>::get(), QmlInstance<PersistedKeys>::get(),
                       QmlInstance<ApiClientCache>::get(), QmlInstance<Notifications>::get(),
                       QmlInstance<PageNavigator>::get()},
                 parent) {}

SignInForm::SignInForm(const Frame& frame, QObject* parent) : QObject(parent), m_frame(frame) {}

SignInForm::~SignInForm() = default;

// The text and its error flag share one change signal, so both are set before it is emitted; a
// handler then never sees a new text with the old flag.
void SignInForm::edit(QString& text, bool& error, const QString& value,
                      bool (*check)(const QString&), void (SignInForm::*changed)()) {
    if (value == text) {
        return;
    }
    text = value;
    error = !check(value);
    emit(this->*changed)();
    updateCanSubmit();
}

void SignInForm::setAddress(const QString& address) {
    edit(m_address, m_addressError, address, validateUrl, &SignInForm::addressChanged);
}

void SignInForm::setEmail(const QString& email) {
    edit(m_email, m_emailError, email, validateEmail, &SignInForm::emailChanged);
}

void SignInForm::setPassword(const QString& password) {
    edit(m_password, m_passwordError, password, validatePassword, &SignInForm::passwordChanged);
}

void SignInForm::setPasswordShown(bool shown) {
    // std::exchange stores the new value and returns the old one, so the signal goes out only on a
    // real change.
    if (std::exchange(m_passwordShown, shown) != shown) {
        emit passwordShownChanged();
    }
}

void SignInForm::setRemember(bool remember) {
    if (std::exchange(m_remember, remember) != remember) {
        emit rememberChanged();
    }
}

bool SignInForm::canSubmit() const {
    return m_canSubmit;
}

void SignInForm::updateCanSubmit() {
    // The emptiness tests are needed beside the flags, because the flags start false: an untouched
    // form has no errors, yet its empty fields must keep it from being sent.
    const bool can = !m_addressError && !m_emailError && !m_passwordError && !m_address.isEmpty() &&
                     !m_email.isEmpty() && !m_password.isEmpty() && !m_loading;
    if (std::exchange(m_canSubmit, can) != can) {
        emit canSubmitChanged();
    }
}

void SignInForm::setLoading(bool loading) {
    if (std::exchange(m_loading, loading) != loading) {
        emit loadingChanged();
        // m_loading is part of the canSubmit condition, so it has to be recalculated whenever
        // loading starts or ends.
        updateCanSubmit();
    }
}

void SignInForm::start() {
    if (std::exchange(m_started, true)) {
        return;
    }
    const QString portalUrl = m_frame.keys->portalUrl();
    if (portalUrl.isEmpty()) {
        return;
    }
    // Prefilled without a check: the address is tested only once the user changes it.
    m_address = portalUrl;
    emit addressChanged();
    updateCanSubmit();
    m_frame.keys->readRefreshToken(this, [this](const QString& token) {
        // Checked when the token arrives, not when it was asked for: if the user has submitted the
        // form meanwhile, the automatic sign-in is dropped and cannot compete with it.
        if (!token.isEmpty() && !m_formUsed) {
            automaticSignIn(token);
        }
    });
}

void SignInForm::automaticSignIn(const QString& refreshToken) {
    setLoading(true);
    ApiRequest request("POST", QStringLiteral("/auth/me"));
    request.headers = {{"Authorization", "Bearer " + refreshToken.toUtf8()}};
    // The URL is built from the stored portal address and not from m_address, which the user may
    // have edited while the token was being read.
    m_frame.clients->transport()->send(
        QUrl(m_frame.keys->portalUrl() + QStringLiteral("/api/auth/me")), request, this,
        [this](const ApiResult& result) { onMeAnswer(result); });
}

void SignInForm::onMeAnswer(const ApiResult& result) {
    // A failed request and a good answer lacking the user or a token both become nullopt and share
    // the failure path, which leaves the session and the stored token as they were.
    const auto values = result.ok() ? sessionValuesFromAnswer(result.json) : std::nullopt;
    if (!values) {
        qCInfo(accessLog).nospace() << "automatic sign-in failed (status " << result.status << ' '
                                    << result.transportError << ')';
        m_frame.notifications->error(autoSignInFailedText);
        setLoading(false);
        return;
    }
    m_frame.session->login(*values);
    // Stored whatever m_remember says, since this path runs only when a token was already
    // remembered; the one in the answer takes its place.
    m_frame.keys->storeRefreshToken(values->refreshToken);
    m_frame.notifications->success(autoSignedInText);
    setLoading(false);
    m_frame.navigator->go(PageNavigator::workspacePage);
}

void SignInForm::submit() {
    // The checks run again because a prefilled address has not been through validateUrl: its error
    // flag is still false, so m_canSubmit alone does not prove it valid.
    if (!m_canSubmit || !validateUrl(m_address) || !validateEmail(m_email) ||
        !validatePassword(m_password)) {
        return;
    }
    // Set before sending and not cleared afterwards, so even after a failed attempt a late token
    // does not start the automatic sign-in.
    m_formUsed = true;
    setLoading(true);
    m_frame.clients->setApiBaseURL(m_address);
    const ApiRequest request("POST", QStringLiteral("/auth/login"),
                             ApiBody::json(QJsonObject{{QStringLiteral("email"), m_email},
                                                       {QStringLiteral("password"), m_password}}));
    m_frame.clients->transport()->send(QUrl(m_address + QStringLiteral("/api/auth/login")), request,
                                       this,
                                       [this](const ApiResult& result) { onLoginAnswer(result); });
}

void SignInForm::onLoginAnswer(const ApiResult& result) {
    if (!result.ok()) {
        // Only a request without an answer is logged here; the user is notified either way, with
        // signInFailedText handed to message().
        if (!result.hasAnswer()) {
            qCInfo(accessLog) << "sign-in request got no answer:" << result.transportError;
        }
        m_frame.notifications->error(result.message(signInFailedText));
        setLoading(false);
        return;
    }
    if (result.status != 200) {
        setLoading(false);
        return;
    }
    const auto values = sessionValuesFromAnswer(result.json);
    if (!values) {
        qCWarning(accessLog) << "sign-in answer without the user or the tokens";
        m_frame.notifications->error(unknownErrorText);
        setLoading(false);
        return;
    }
    m_frame.session->login(*values);
    // Without the tick the new token lives only in the session, and whatever the key store held
    // before is left untouched.
    if (m_remember) {
        m_frame.keys->storeRefreshToken(values->refreshToken);
    }
    m_frame.notifications->success(signedInText);
    setLoading(false);
    // Last on purpose of order: the session is filled and loading has ended by now, so the
    // workspace page can read the user as soon as it opens.
    m_frame.navigator->go(PageNavigator::workspacePage);
}

} // namespace veltan::session
