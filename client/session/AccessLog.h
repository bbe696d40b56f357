#pragma once

#include <QLoggingCategory>

namespace veltan::session {

// Diagnostic log of portal access and sign-in: failures the user need not see. Never a token.
Q_DECLARE_LOGGING_CATEGORY(accessLog)

} // namespace veltan::session
