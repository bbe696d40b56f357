#pragma once

#include "http/http_message.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace veltan::portal {

// Routes by method and a pattern that must match the whole path; its groups become
// `Request::matches`. The first route registered that matches wins.
class Router {
public:
    using Handler = std::function<void(const Request&, Response&)>;

    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void Patch(const std::string& pattern, Handler handler);
    void Delete(const std::string& pattern, Handler handler);
    void Options(const std::string& pattern, Handler handler);

    // Fills `matches` and runs the route; false when no route takes the request.
    bool dispatch(Request& request, Response& response) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };

    void add(std::string method, const std::string& pattern, Handler handler);

    std::vector<Route> routes_;
};

} // namespace veltan::portal
