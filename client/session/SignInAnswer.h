#pragma once

#include "Session.h"

#include <QJsonValue>
#include <optional>

namespace veltan::session {

// The session values in an answer of POST /auth/login or /auth/me; nothing when it lacks the
// tokens or the user. Identifiers may come as numbers or texts and become texts; a user without
// a profile gets an empty profileId and fullName.
std::optional<SessionValues> sessionValuesFromAnswer(const QJsonValue& answer);

} // namespace veltan::session
