#pragma once

#include <QString>
#include <optional>

namespace veltan::session {

// What the credential store keeps for "Запомнить меня": the refresh token together with the
// portal address it was issued by, so that a token is only ever sent back to that portal — never
// to another address typed into the form later.
struct RememberedLogin {
    QString portalUrl;
    QString refreshToken;

    friend bool operator==(const RememberedLogin&, const RememberedLogin&) = default;
};

QString encodeRememberedLogin(const RememberedLogin& login);
// Nothing for an entry that is not one of ours.
std::optional<RememberedLogin> decodeRememberedLogin(const QString& secret);

} // namespace veltan::session
