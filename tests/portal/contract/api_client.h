#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltan::portal::testing {

struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;

    nlohmann::json json() const;
    std::string header(const std::string& name) const;
    // The `message` of a JSON error body, empty when there is none.
    std::string message() const;
};

struct Part {
    std::string name;
    std::string content;
    std::string filename{};    // empty for a text part
    std::string contentType{}; // empty for a text part
};

struct SignIn {
    std::string accessToken;
    std::string refreshToken;
    nlohmann::json user;
};

// A plain HTTP client for the portal API; `token` empty means no Authorization header.
class ApiClient {
public:
    explicit ApiClient(int port);

    Answer get(const std::string& path, const std::string& token = {});
    Answer post(const std::string& path, const nlohmann::json& body, const std::string& token = {});
    Answer patch(const std::string& path, const nlohmann::json& body,
                 const std::string& token = {});
    Answer remove(const std::string& path, const std::string& token = {});
    Answer postParts(const std::string& path, const std::vector<Part>& parts,
                     const std::string& token = {});
    Answer patchParts(const std::string& path, const std::vector<Part>& parts,
                      const std::string& token = {});
    Answer send(const std::string& method, const std::string& path, const std::string& body,
                const std::string& contentType, const std::string& token = {},
                const httplib::Headers& extraHeaders = {});

    SignIn signIn(const std::string& email, const std::string& password);

private:
    int port_;
};

} // namespace veltan::portal::testing
