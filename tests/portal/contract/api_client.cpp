#include "api_client.h"

#include <stdexcept>

namespace veltan::portal::testing {

namespace {

// Must not occur inside any part's content: multipartBody does not look for it, and a match would
// end the part early.
constexpr const char* kBoundary = "veltan-test-boundary-5f8a1c";

// Names and file names are written unescaped, so a quote in one would cut the header value short.
// An empty list gives just the closing boundary line.
std::string multipartBody(const std::vector<Part>& parts) {
    std::string body;
    for (const Part& part : parts) {
        body += std::string("--") + kBoundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + part.name + "\"";
        if (!part.filename.empty()) {
            body += "; filename=\"" + part.filename + "\"";
        }
        body += "\r\n";
        if (!part.contentType.empty()) {
            body += "Content-Type: " + part.contentType + "\r\n";
        }
        // The empty line ends the part's headers; the line break after the content belongs to the
        // next boundary and is not part of the content.
        body += "\r\n" + part.content + "\r\n";
    }
    return body + "--" + kBoundary + "--\r\n";
}

std::string multipartType() {
    return std::string("multipart/form-data; boundary=") + kBoundary;
}

} // namespace

// With exceptions turned off, a body that is not JSON gives a discarded value, which is no object,
// so message() returns an empty string for it.
nlohmann::json Answer::json() const {
    return nlohmann::json::parse(body, nullptr, false);
}

std::string Answer::header(const std::string& name) const {
    // The header map compares names without regard to letter case.
    const auto found = headers.find(name);
    // An absent header and one sent with an empty value look the same to the caller.
    return found == headers.end() ? std::string() : found->second;
}

std::string Answer::message() const {
    const auto parsed = json();
    // The order matters: the key may be read from a const value only once it is known to exist.
    return parsed.is_object() && parsed.contains("message") && parsed["message"].is_string()
               ? parsed["message"].get<std::string>()
               : std::string();
}

ApiClient::ApiClient(int port) : port_(port) {}

Answer ApiClient::send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& contentType, const std::string& token,
                       const httplib::Headers& extraHeaders) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30);
    httplib::Headers headers = extraHeaders;
    if (!token.empty()) {
        // Headers may hold a name twice, so this adds to an Authorization given in extraHeaders
        // and does not replace it.
        headers.emplace("Authorization", "Bearer " + token);
    }
    // GET and OPTIONS ignore body and contentType.
    const auto perform = [&]() -> httplib::Result {
        if (method == "GET") {
            return client.Get(path, headers);
        }
        if (method == "POST") {
            return client.Post(path, headers, body, contentType);
        }
        if (method == "PATCH") {
            return client.Patch(path, headers, body, contentType);
        }
        if (method == "DELETE") {
            return client.Delete(path, headers, body, contentType);
        }
        if (method == "OPTIONS") {
            return client.Options(path, headers);
        }
        throw std::invalid_argument("unsupported method " + method);
    };
    const httplib::Result result = perform();
    // False only when no response arrived, such as a refused connection or a timeout; a 404 or 500
    // passes.
    if (!result) {
        throw std::runtime_error("no answer for " + method + " " + path);
    }
    return Answer{result->status, result->body, result->headers};
}

Answer ApiClient::get(const std::string& path, const std::string& token) {
    return send("GET", path, {}, {}, token);
}

Answer ApiClient::post(const std::string& path, const nlohmann::json& body,
                       const std::string& token) {
    return send("POST", path, body.dump(), "application/json", token);
}

Answer ApiClient::patch(const std::string& path, const nlohmann::json& body,
                        const std::string& token) {
    return send("PATCH", path, body.dump(), "application/json", token);
}

Answer ApiClient::remove(const std::string& path, const std::string& token) {
    return send("DELETE", path, {}, {}, token);
}

Answer ApiClient::postParts(const std::string& path, const std::vector<Part>& parts,
                            const std::string& token) {
    return send("POST", path, multipartBody(parts), multipartType(), token);
}

Answer ApiClient::patchParts(const std::string& path, const std::vector<Part>& parts,
                             const std::string& token) {
    return send("PATCH", path, multipartBody(parts), multipartType(), token);
}

SignIn ApiClient::signIn(const std::string& email, const std::string& password) {
    const Answer answer = post("/api/auth/login", {{"email", email}, {"password", password}});
    if (answer.status != 200) {
        // Throws instead of returning the Answer, which lets tests check a sign-in with
        // EXPECT_NO_THROW.
        throw std::runtime_error("sign-in of " + email + " failed: " + answer.body);
    }
    const auto body = answer.json();
    return SignIn{body["access_token"], body["refresh_token"], body["user"]};
}

} // namespace veltan::portal::testing
