#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace veltan::portal::bench {

struct LoadPlan {
    std::string path;
    std::string token;
    int connections = 50;
    int maxRequests = 1000;
    std::chrono::seconds maxDuration{30};
    // More request headers (Accept-Encoding, If-None-Match), and the status that counts as done.
    std::vector<std::pair<std::string, std::string>> headers = {};
    int expectedStatus = 200;
};

struct LoadResult {
    int requests = 0;
    int failures = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double firstByteP50Ms = 0; // from sending a request to the first byte of its body
    std::size_t answerBytes = 0;
};

// Sends GET requests from `connections` keep-alive clients in parallel to 127.0.0.1:port until
// `maxRequests` are done or `maxDuration` has passed, whichever comes first.
LoadResult runLoad(int port, const LoadPlan& plan);

} // namespace veltan::portal::bench
