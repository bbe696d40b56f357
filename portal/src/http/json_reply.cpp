/*
 * Turns JSON values into answer bodies: the calls funnel from message to JSON value to text, and
 * the last step sets the status and content type.
 */
#include "http/json_reply.h"

namespace veltan::portal {

void appendJson(std::string& out, const nlohmann::json& value) {
    // With the replace handler, invalid UTF-8 becomes U+FFFD; the default handler would make dump
    // throw.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void sendJsonText(Response& response, const std::string& body, int status) {
    response.status = status;
    response.setContent(body, "application/json; charset=utf-8");
}

void sendJson(Response& response, const nlohmann::json& body, int status) {
    std::string text;
    appendJson(text, body);
    sendJsonText(response, text, status);
}

void sendMessage(Response& response, int status, const std::string& message) {
    sendJson(response, nlohmann::json{{"message", message}}, status);
}

} // namespace veltan::portal
