#include "Session.h"

Session::Session(QObject* parent) : QObject(parent) {}

void Session::login(const SessionValues& values) {
    const SessionValues old = std::exchange(m_values, values);
    if (old.id != values.id) {
        emit idChanged();
    }
    if (old.profileId != values.profileId) {
        emit profileIdChanged();
    }
    if (old.email != values.email) {
        emit emailChanged();
    }
    if (old.role != values.role) {
        emit roleChanged();
    }
    if (old.fullName != values.fullName) {
        emit fullNameChanged();
    }
    if (old.accessToken != values.accessToken) {
        emit accessTokenChanged();
    }
    if (old.refreshToken != values.refreshToken) {
        emit refreshTokenChanged();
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
