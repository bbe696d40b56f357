/*
 * Routes each request to a handler, turns any outcome into a finished response and writes the log.
 * The constructor registers the routes, so they are in place before bind and run can be called;
 * those two and stop pass straight to the engine, which calls back into handle, refuse and
 * answered. In handle, a refusal thrown as HttpError keeps its own status, while other exceptions
 * become a 500. Answers from refuse skip routing but get the same common headers.
 */
#include "app/portal_server.h"

#include "api/portal_context.h"
#include "api/routes.h"
#include "http/access_log.h"
#include "http/gzip_encoding.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "text/clock.h"
#include "text/iso_time.h"

#include <iostream>
#include <mutex>

namespace veltan::portal {

namespace {

// Codes not listed fall into two groups: 502 reads as an internal server error, 409 as a rejected
// request.
std::string defaultMessage(int status) {
    switch (status) {
    case 400:
        return "Некорректный запрос";
    case 401:
        return "Требуется авторизация";
    case 403:
        return "Доступ запрещён";
    case 404:
        return "Не найдено";
    case 405:
        return "Метод не поддерживается";
    case 413:
        return "Слишком большой запрос";
    case 414:
        return "Слишком длинный адрес запроса";
    case 431:
        return "Слишком большие заголовки запроса";
    case 503:
        return "Сервер перегружен, повторите запрос позже";
    default:
        return status >= 500 ? "Внутренняя ошибка сервера" : "Запрос отклонён";
    }
}

// The function-local mutex is shared by all callers, so lines from concurrent requests are not
// mixed together.
void writeLogLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << line << '\n';
}

// Pages of the desktop client run on another origin: allow any, with the two headers the
// client sends, and let it read the download name.
void addCommonHeaders(Response& response) {
    response.setHeader("Access-Control-Allow-Origin", "*");
    response.setHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.setHeader("Access-Control-Allow-Methods", "GET, POST, PATCH, DELETE, OPTIONS");
    response.setHeader("Access-Control-Expose-Headers", "content-disposition");
    response.setHeader("X-Content-Type-Options", "nosniff");
}

} // namespace

namespace {

// Sign-in, token renewal and password changes carry a few short fields: a body beyond this is
// refused before the rest of it is read, whatever the general limit for uploads.
constexpr std::size_t kSmallBodyBytes = 16 * 1024;

EngineTuning withRouteBodyLimits(EngineTuning tuning) {
    tuning.bodyLimitFor = [](const std::string& path) -> std::optional<std::size_t> {
        // The prefix test includes the final slash: change-password/7 gets the small limit,
        // change-password-old does not.
        if (path == "/api/auth/login" || path == "/api/auth/refresh" ||
            path == "/api/employees/change-password" ||
            path.starts_with("/api/employees/change-password/")) {
            return kSmallBodyBytes;
        }
        return std::nullopt;
    };
    return tuning;
}

} // namespace

// router_ is declared before engine_, so it is built first and destroyed last, and exists for as
// long as the engine can call back.
PortalServer::PortalServer(PortalContext& context, const EngineTuning& tuning)
    : engine_(*this, withRouteBodyLimits(tuning)) {
    router_.Options(R"(/.*)", [](const Request&, Response& response) {
        response.status = 204;
        response.setHeader("Access-Control-Max-Age", "600");
    });
    registerAuthRoutes(router_, context);
    registerSummaryRoutes(router_, context);
    registerPublicationRoutes(router_, context);
    registerImageRoutes(router_, context);
    registerEmployeeRoutes(router_, context);
    registerDepartmentRoutes(router_, context);
    registerFileRoutes(router_, context);
    registerSearchRoutes(router_, context);
}

void PortalServer::handle(Request& request, Response& response) {
    try {
        if (!router_.dispatch(request, response)) {
            // Starts again from an empty response, so nothing set during the failed dispatch
            // reaches the client with the 404.
            response = Response{};
            sendMessage(response, 404, defaultMessage(404));
        }
    } catch (const HttpError& refused) {
        // The response is not reset here, so headers a handler set before throwing stay in the
        // answer.
        sendMessage(response, refused.status(), refused.what());
    } catch (const std::exception& failure) {
        // The cause goes only to the log; the client gets the general text, and a half-built
        // answer is dropped.
        writeLogLine(std::string("ошибка обработки запроса: ") + failure.what());
        response = Response{};
        sendMessage(response, 500, defaultMessage(500));
    } catch (...) {
        response = Response{};
        sendMessage(response, 500, defaultMessage(500));
    }
    gzipIfAccepted(request, response);
    addCommonHeaders(response);
}

// No request is passed in, so this answer goes out without the gzip step.
void PortalServer::refuse(int status, Response& response) {
    sendMessage(response, status, defaultMessage(status));
    addCommonHeaders(response);
}

void PortalServer::answered(const Request& request, const Response& response, std::size_t bodyBytes,
                            long long durationMs) {
    writeLogLine(
        accessLogLine({request.method, request.path, response.status, bodyBytes, durationMs},
                      formatIsoTime(currentTimeMs())));
}

int PortalServer::bind(const std::string& host, int port) {
    return engine_.bind(host, port);
}

bool PortalServer::run() {
    return engine_.run();
}

void PortalServer::stop() {
    engine_.stop();
}

} // namespace veltan::portal
