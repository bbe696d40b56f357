#pragma once

#include <QString>

namespace veltan::shell {

// The XDG autostart entry that starts the program with the user's session, minimised to the
// tray: `crm-veltan.desktop` in the autostart folder (~/.config/autostart by default).
namespace autostart {

inline const QString fileName = QStringLiteral("crm-veltan.desktop");
// The option the entry starts the program with.
inline const QString minimizedOption = QStringLiteral("--minimized");

// The user's autostart folder ($XDG_CONFIG_HOME/autostart).
QString defaultFolder();

// One argument of an Exec line, quoted as desktop entry files require, and escaped once
// more as a desktop-file string. Empty for text that an Exec line cannot carry (line breaks).
QString execArgument(const QString& argument);

// The whole entry for `executable`; empty when the path cannot be written in an Exec line.
QString entryText(const QString& executable);

// Writes the entry atomically (never a half-written file) or removes it. A missing entry is
// removed already. On failure `error` says why.
bool write(const QString& folder, const QString& executable, QString* error);
bool remove(const QString& folder, QString* error);
bool exists(const QString& folder);

} // namespace autostart

} // namespace veltan::shell
