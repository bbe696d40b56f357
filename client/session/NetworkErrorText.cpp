/*
 * Maps Qt's network error codes to short Russian sentences for the user, and adds texts for
 * failures that have no Qt code of their own. The functions keep no state and return a non-empty
 * text for any input, so a caller can show the result as it is.
 */
#include "NetworkErrorText.h"

namespace veltan::session {

namespace NetworkErrorText {

QString of(QNetworkReply::NetworkError error) {
    using E = QNetworkReply;
    // There is no default branch, so a compiler that checks enum switches can point out a code
    // that has no sentence yet.
    switch (error) {
    // Even without an error code there is a sentence, saying that no answer came from the portal,
    // so a request that ended without one still has a reason to show.
    case E::NoError:
        return QStringLiteral("Ответ портала не получен");
    case E::ConnectionRefusedError:
        return QStringLiteral("Портал отклонил подключение");
    case E::RemoteHostClosedError:
        return QStringLiteral("Портал закрыл соединение");
    case E::HostNotFoundError:
        return QStringLiteral("Адрес портала не найден");
    case E::TimeoutError:
        return QStringLiteral("Портал не ответил вовремя");
    // Qt sets this code when a reply is ended by abort(), so the text blames neither the portal
    // nor the network.
    case E::OperationCanceledError:
        return QStringLiteral("Запрос прерван");
    case E::SslHandshakeFailedError:
        return QStringLiteral("Не удалось установить защищённое соединение");
    case E::TemporaryNetworkFailureError:
        return QStringLiteral("Временный сбой сети");
    case E::NetworkSessionFailedError:
        return QStringLiteral("Нет подключения к сети");
    case E::BackgroundRequestNotAllowedError:
        return QStringLiteral("Фоновый запрос запрещён системой");
    case E::TooManyRedirectsError:
        return QStringLiteral("Слишком много перенаправлений");
    case E::InsecureRedirectError:
        return QStringLiteral("Небезопасное перенаправление");
    case E::UnknownNetworkError:
        return QStringLiteral("Неизвестная ошибка сети");
    // The proxy has its own sentences for refusals, closed connections, failed lookups and
    // timeouts, so that a user does not blame the portal for a fault in the proxy.
    case E::ProxyConnectionRefusedError:
        return QStringLiteral("Прокси-сервер отклонил подключение");
    case E::ProxyConnectionClosedError:
        return QStringLiteral("Прокси-сервер закрыл соединение");
    case E::ProxyNotFoundError:
        return QStringLiteral("Прокси-сервер не найден");
    case E::ProxyTimeoutError:
        return QStringLiteral("Прокси-сервер не ответил вовремя");
    case E::ProxyAuthenticationRequiredError:
        return QStringLiteral("Прокси-сервер требует входа");
    case E::UnknownProxyError:
        return QStringLiteral("Неизвестная ошибка прокси-сервера");
    // Qt derives the content codes from HTTP statuses in the 400 range: 403 gives this one, 404
    // gives ContentNotFoundError and 409 gives ContentConflictError.
    case E::ContentAccessDenied:
        return QStringLiteral("Доступ запрещён");
    case E::ContentOperationNotPermittedError:
        return QStringLiteral("Действие не разрешено");
    case E::ContentNotFoundError:
        return QStringLiteral("Не найдено");
    case E::AuthenticationRequiredError:
        return QStringLiteral("Требуется вход");
    case E::ContentReSendError:
        return QStringLiteral("Не удалось повторить запрос");
    case E::ContentConflictError:
        return QStringLiteral("Конфликт данных");
    case E::ContentGoneError:
        return QStringLiteral("Данные удалены");
    case E::UnknownContentError:
        return QStringLiteral("Неизвестная ошибка ответа");
    case E::ProtocolUnknownError:
        return QStringLiteral("Неизвестный протокол");
    // Qt also uses this code for HTTP status 400, so it can stem from the portal's judgement of a
    // request.
    case E::ProtocolInvalidOperationError:
        return QStringLiteral("Недопустимый запрос");
    case E::ProtocolFailure:
        return QStringLiteral("Ошибка протокола при обмене с порталом");
    case E::InternalServerError:
        return QStringLiteral("Внутренняя ошибка портала");
    case E::OperationNotImplementedError:
        return QStringLiteral("Действие не поддерживается порталом");
    case E::ServiceUnavailableError:
        return QStringLiteral("Портал временно недоступен");
    // Covers server statuses without a code of their own, such as 502, while 500, 501 and 503 have
    // the sentences above.
    case E::UnknownServerError:
        return QStringLiteral("Неизвестная ошибка портала");
    }
    // Reached only by a value outside the cases listed, such as a code added by another Qt
    // release. It shares its text with UnknownNetworkError.
    return QStringLiteral("Неизвестная ошибка сети");
}

// Tells the user what to correct in the address, as Qt's code for an unknown protocol would not.
QString notWebAddress() {
    return QStringLiteral("Адрес портала должен начинаться с http:// или https://");
}

// Concerns a local file, so the remedy lies on this computer and not with the connection.
QString uploadUnreadable() {
    return QStringLiteral("Не удалось прочитать файл для отправки");
}

// Here the answer did arrive but could not be stored, which a network sentence would misreport.
QString answerNotKept() {
    return QStringLiteral("Не удалось сохранить ответ портала");
}

} // namespace NetworkErrorText

} // namespace veltan::session
