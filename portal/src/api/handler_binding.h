#pragma once

#include <httplib.h>
#include <memory>

namespace veltan::portal {

// Turns a member function of a shared handler object into an httplib handler.
template <typename Handlers>
httplib::Server::Handler bindHandler(const std::shared_ptr<Handlers>& handlers,
                                     void (Handlers::*method)(const httplib::Request&,
                                                              httplib::Response&)) {
    return [handlers, method](const httplib::Request& request, httplib::Response& response) {
        ((*handlers).*method)(request, response);
    };
}

} // namespace veltan::portal
