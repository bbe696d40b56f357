#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace veltan::portal {

// Thrown by handlers to answer with a status and a Russian `message`; the server turns it into
// the JSON error body, so a handler never writes half an answer.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& message);
    int status() const { return status_; }

private:
    int status_;
};

HttpError badRequest(const std::string& message);
HttpError unauthorized(const std::string& message);
HttpError forbidden(const std::string& message);
HttpError notFound(const std::string& message);
HttpError conflict(const std::string& message);

// The record, or a 404 with `message` when there is none.
template <typename Record>
Record foundOr404(std::optional<Record> record, const std::string& message) {
    if (!record) {
        throw notFound(message);
    }
    return std::move(*record);
}

} // namespace veltan::portal
