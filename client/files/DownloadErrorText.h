#pragma once

#include "ApiTypes.h"

#include <QString>

// The text shown when a download fails: with an answer, its body read as JSON and its `message`,
// else its `error` (non-empty texts only); in every other case "Ошибка при скачивании".
QString downloadErrorText(const ApiResult& result);

inline const QString downloadFailedText = QStringLiteral("Ошибка при скачивании");
