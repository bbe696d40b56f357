#pragma once

#include <QString>

// Fixed identity of the program; the identifier also keys its settings and single-instance lock.
namespace veltan::app {
inline const QString productName = QStringLiteral("CRM Вельтан");
inline const QString version = QStringLiteral("1.0.0");
inline const QString identifier = QStringLiteral("com.veltan.crm");
inline constexpr int windowWidth = 1200;
inline constexpr int windowHeight = 800;
} // namespace veltan::app
