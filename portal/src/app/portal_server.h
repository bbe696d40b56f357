#pragma once

#include <httplib.h>
#include <memory>
#include <string>

namespace veltan::portal {

struct PortalContext;

struct ServerTuning {
    int threads = 64;
    std::size_t maxBodyBytes = 50u * 1024 * 1024;
};

// The HTTP side: cross-origin headers, JSON error bodies, the access log and every route.
class PortalServer {
public:
    PortalServer(PortalContext& context, const ServerTuning& tuning);

    // Binds the listening socket; port 0 picks a free one. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); requests already running are finished first.
    bool run();
    void stop();

private:
    httplib::Server server_;
};

} // namespace veltan::portal
