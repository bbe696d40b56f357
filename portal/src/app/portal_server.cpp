#include "app/portal_server.h"

#include "api/routes.h"
#include "app/clock.h"
#include "app/portal_context.h"
#include "http/access_log.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "text/iso_time.h"

#include <iostream>
#include <mutex>

namespace veltan::portal {

namespace {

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
    default:
        return status >= 500 ? "Внутренняя ошибка сервера" : "Запрос отклонён";
    }
}

void writeLogLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << line << '\n';
}

} // namespace

PortalServer::PortalServer(PortalContext& context, const ServerTuning& tuning) {
    const int threads = tuning.threads;
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_payload_max_length(tuning.maxBodyBytes);
    // Answers go out as header and body writes; without this, small answers wait for
    // delayed acknowledgements (about 40 ms each).
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(1000);
    server_.set_keep_alive_timeout(2);
    server_.set_read_timeout(30);
    server_.set_write_timeout(30);

    // Pages of the desktop client run on another origin: allow any, with the two headers the
    // client sends, and let it read the download name.
    server_.set_default_headers({
        {"Access-Control-Allow-Origin", "*"},
        {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
        {"Access-Control-Allow-Methods", "GET, POST, PATCH, DELETE, OPTIONS"},
        {"Access-Control-Expose-Headers", "content-disposition"},
        {"X-Content-Type-Options", "nosniff"},
    });
    server_.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Max-Age", "600");
    });

    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const HttpError& refused) {
                sendMessage(response, refused.status(), refused.what());
            } catch (const std::exception& failure) {
                writeLogLine(std::string("ошибка обработки запроса: ") + failure.what());
                sendMessage(response, 500, defaultMessage(500));
            } catch (...) {
                sendMessage(response, 500, defaultMessage(500));
            }
        });
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            sendMessage(response, response.status, defaultMessage(response.status));
        }
    });
    server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        writeLogLine(
            accessLogLine({request.method, request.path, response.status, response.body.size()},
                          formatIsoTime(currentTimeMs())));
    });

    registerAuthRoutes(server_, context);
    registerSummaryRoutes(server_, context);
    registerPublicationRoutes(server_, context);
    registerImageRoutes(server_, context);
    registerEmployeeRoutes(server_, context);
    registerDepartmentRoutes(server_, context);
    registerFileRoutes(server_, context);
    registerSearchRoutes(server_, context);
}

int PortalServer::bind(const std::string& host, int port) {
    if (port == 0) {
        return server_.bind_to_any_port(host);
    }
    return server_.bind_to_port(host, port) ? port : -1;
}

bool PortalServer::run() {
    return server_.listen_after_bind();
}

void PortalServer::stop() {
    server_.stop();
}

} // namespace veltan::portal
