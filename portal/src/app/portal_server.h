#pragma once

#include "http/http_engine.h"
#include "http/router.h"

#include <string>

namespace veltan::portal {

struct PortalContext;

// The HTTP side: cross-origin headers, JSON error bodies, the access log and every route, on
// the event-driven engine.
class PortalServer : private HttpApplication {
public:
    PortalServer(PortalContext& context, const EngineTuning& tuning);

    // Binds the listening socket; port 0 picks a free one. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); requests already running are finished first.
    bool run();
    void stop();

private:
    void handle(Request& request, Response& response) override;
    void refuse(int status, Response& response) override;
    void answered(const Request& request, const Response& response, std::size_t bodyBytes,
                  long long durationMs) override;

    Router router_;
    HttpEngine engine_;
};

} // namespace veltan::portal
