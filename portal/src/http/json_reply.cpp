#include "http/json_reply.h"

namespace veltan::portal {

void sendJson(httplib::Response& response, const nlohmann::json& body, int status) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void sendMessage(httplib::Response& response, int status, const std::string& message) {
    sendJson(response, nlohmann::json{{"message", message}}, status);
}

} // namespace veltan::portal
