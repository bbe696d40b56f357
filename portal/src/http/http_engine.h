#pragma once

#include "http/http_message.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>
#include <memory>
#include <string>

namespace veltan::portal {

// Limits of the HTTP engine. Every wait on a peer has a deadline and every queue a bound, so
// slow or many clients cost a socket each at most, never a thread.
struct EngineTuning {
    int workerThreads = 64; // run the routes (storage and hashing block)
    int ioThreads = 2;      // carry all sockets
    std::size_t maxBodyBytes = 50u * 1024 * 1024;
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxTargetBytes = 8 * 1024;
    // For the whole request head, and for the wait for the next request on a kept connection.
    std::chrono::milliseconds headDeadline{10'000};
    // For each piece of a body, read or written.
    std::chrono::milliseconds chunkDeadline{30'000};
    std::size_t maxConnections = 1000;
    std::size_t maxConnectionsPerAddress = 64;
    // Requests waiting for a worker beyond the busy ones; more are answered 503 at once.
    std::size_t maxQueuedRequests = 1024;
    // Multipart bodies are written here as they arrive.
    std::filesystem::path spoolDirectory;
    // Peers whose X-Forwarded-For / X-Real-IP name the real client (reverse proxies). Their own
    // connections are not capped per address; the requests they carry are, per real client.
    std::vector<std::string> trustedProxies;
    // A smaller body limit for some paths (refused with 413 before the rest is read); empty: none.
    std::function<std::optional<std::size_t>(const std::string& path)> bodyLimitFor;
};

// What the engine serves. Each call runs on a worker thread and must not throw.
class HttpApplication {
public:
    virtual ~HttpApplication() = default;
    virtual void handle(Request& request, Response& response) = 0;
    // An answer the engine gives by itself (400, 404, 413, 414, 431, 503).
    virtual void refuse(int status, Response& response) = 0;
    virtual void answered(const Request& request, const Response& response, std::size_t bodyBytes,
                          long long durationMs) = 0;
};

// An event-driven HTTP/1.1 server on Boost.Beast: a few threads carry every connection, the
// routes run on a bounded pool of workers. Ranges are not served: every answer is whole.
class HttpEngine {
public:
    HttpEngine(HttpApplication& application, EngineTuning tuning);
    ~HttpEngine();
    HttpEngine(const HttpEngine&) = delete;
    HttpEngine& operator=(const HttpEngine&) = delete;

    // Binds the listening socket; port 0 picks a free one. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(): then no connection is accepted, idle ones are closed and requests
    // already being answered finish first.
    bool run();
    void stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace veltan::portal
