#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

namespace veltan::portal {

void sendJson(httplib::Response& response, const nlohmann::json& body, int status = 200);
void sendMessage(httplib::Response& response, int status, const std::string& message);

} // namespace veltan::portal
