#pragma once

#include "ApiTypes.h"

#include <QString>

namespace veltan::files {

// The text shown when a download fails: with an answer, its body read as JSON and its `message`,
// else its `error` (non-empty texts only); in every other case "Ошибка при скачивании".
QString downloadErrorText(const veltan::session::ApiResult& result);

// The text for a download that could not be written, by the system's error number: a full disk
// and a refused folder are named, anything else is "Ошибка при скачивании".
QString writeFailureText(int errorNumber);

inline const QString downloadFailedText = QStringLiteral("Ошибка при скачивании");
inline const QString diskFullText = QStringLiteral("Недостаточно места на диске");
inline const QString downloadsRefusedText = QStringLiteral("Нет доступа к папке Загрузки");

} // namespace veltan::files
