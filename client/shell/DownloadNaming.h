#pragma once

#include <QString>

// Turns a name that came from outside (a portal, a card) into a bare file name that can only
// ever denote an entry directly inside the Downloads folder.
namespace veltan::shell {

// Keeps the last path component, drops control characters, replaces characters that common file
// systems refuse, trims trailing dots and spaces, avoids reserved device names and caps the
// length at 255 bytes of UTF-8 while keeping the extension. Never empty, never "." or "..".
QString safeDownloadName(const QString& requested);

// "name.ext", then "name (1).ext", "name (2).ext", … : the n-th candidate for a taken name.
QString numberedName(const QString& safeName, int number);

} // namespace veltan::shell
