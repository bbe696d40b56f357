/*
 * Keeps routes in the order they were added and runs the handler of the first one whose method and
 * pattern fit. A specific pattern must therefore be added before a broader one that also matches
 * its paths.
 */
#include "http/router.h"

namespace veltan::portal {

void Router::add(std::string method, const std::string& pattern, Handler handler) {
    routes_.push_back(Route{std::move(method), std::regex(pattern), std::move(handler)});
}

void Router::Get(const std::string& pattern, Handler handler) {
    add("GET", pattern, std::move(handler));
}

void Router::Post(const std::string& pattern, Handler handler) {
    add("POST", pattern, std::move(handler));
}

void Router::Patch(const std::string& pattern, Handler handler) {
    add("PATCH", pattern, std::move(handler));
}

void Router::Delete(const std::string& pattern, Handler handler) {
    add("DELETE", pattern, std::move(handler));
}

void Router::Options(const std::string& pattern, Handler handler) {
    add("OPTIONS", pattern, std::move(handler));
}

bool Router::dispatch(Request& request, Response& response) const {
    for (const Route& route : routes_) {
        std::smatch found;
        // HEAD runs the GET route: the engine sends its head without the body.
        const bool methodFits =
            route.method == request.method || (request.method == "HEAD" && route.method == "GET");
        // The pattern must match the whole path, not just a part of it.
        if (methodFits && std::regex_match(request.path, found, route.pattern)) {
            // The captures are copied into strings, since the match results only point into
            // request.path.
            request.matches.assign(found.begin(), found.end());
            route.handler(request, response);
            return true;
        }
    }
    // No handler ran and the response is untouched, also when the path fits only under another
    // method.
    return false;
}

} // namespace veltan::portal
