#pragma once

#include <QString>

// What the shell may hand to the system's default handlers. Anything else is refused unopened.
namespace veltan::shell {
bool mayOpenAddress(const QString& address);
bool isAllowedPath(const QString& path);
} // namespace veltan::shell
