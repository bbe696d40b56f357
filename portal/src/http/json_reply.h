#pragma once

#include "http/http_message.h"
#include <nlohmann/json.hpp>
#include <string>

namespace veltan::portal {

void sendJson(Response& response, const nlohmann::json& body, int status = 200);
void sendMessage(Response& response, int status, const std::string& message);

void appendJson(std::string& out, const nlohmann::json& value);
void sendJsonText(Response& response, const std::string& body, int status = 200);

// Writes a JSON array one element at a time, so only one element's tree exists at once: a
// list of ten thousand employees then costs its text and little more.
template <typename Range, typename ToJson>
std::string jsonArrayText(const Range& items, ToJson toJson) {
    std::string body = "[";
    for (const auto& item : items) {
        if (body.size() > 1) {
            body += ',';
        }
        appendJson(body, toJson(item));
    }
    body += ']';
    return body;
}

} // namespace veltan::portal
