/*
 * Builds the exceptions that carry an HTTP status beside the text kept by std::runtime_error. Each
 * helper fixes one status and returns the exception without throwing it, so the caller writes the
 * throw.
 */
#include "http/http_error.h"

namespace veltan::portal {

HttpError::HttpError(int status, const std::string& message)
    : std::runtime_error(message), status_(status) {}

HttpError badRequest(const std::string& message) {
    return HttpError(400, message);
}

HttpError unauthorized(const std::string& message) {
    return HttpError(401, message);
}

HttpError forbidden(const std::string& message) {
    return HttpError(403, message);
}

HttpError notFound(const std::string& message) {
    return HttpError(404, message);
}

HttpError conflict(const std::string& message) {
    return HttpError(409, message);
}

} // namespace veltan::portal
