#pragma once

#include "http/router.h"
#include <memory>

namespace veltan::portal {

// Turns a member function of a shared handler object into a route handler.
template <typename Handlers>
Router::Handler bindHandler(const std::shared_ptr<Handlers>& handlers,
                            void (Handlers::*method)(const Request&, Response&)) {
    return [handlers, method](const Request& request, Response& response) {
        ((*handlers).*method)(request, response);
    };
}

} // namespace veltan::portal
