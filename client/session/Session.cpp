/*
 * Holds the signed-in user's record and announces changes field by field. Sign-in, sign-out and
 * both token setters all end in login(), the one place that writes m_values.
 */
#include "Session.h"

#include <array>

namespace veltan::session {

Session::Session(QObject* parent) : QObject(parent) {}

void Session::login(const SessionValues& values) {
    using Changed = void (Session::*)();
    // Pairs each field with its signal; a field added to SessionValues needs a row here, or its
    // changes go unannounced.
    static constexpr std::array<std::pair<QString SessionValues::*, Changed>, 7> fields{{
        {&SessionValues::id, &Session::idChanged},
        {&SessionValues::profileId, &Session::profileIdChanged},
        {&SessionValues::email, &Session::emailChanged},
        {&SessionValues::role, &Session::roleChanged},
        {&SessionValues::fullName, &Session::fullNameChanged},
        {&SessionValues::accessToken, &Session::accessTokenChanged},
        {&SessionValues::refreshToken, &Session::refreshTokenChanged},
    }};
    // The whole record is replaced before the first signal, so a handler of idChanged already
    // reads the new tokens too. Signing in again with only a new accessToken emits
    // accessTokenChanged alone.
    const SessionValues old = std::exchange(m_values, values);
    for (const auto& [field, changed] : fields) {
        if (old.*field != values.*field) {
            emit(this->*changed)();
        }
    }
}

void Session::logout() {
    login({});
}

void Session::setAccessToken(const QString& token) {
    SessionValues next = m_values;
    next.accessToken = token;
    login(next);
}

void Session::setRefreshToken(const QString& token) {
    SessionValues next = m_values;
    next.refreshToken = token;
    login(next);
}

} // namespace veltan::session
