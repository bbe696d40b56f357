#include "load_generator.h"

#include <algorithm>
#include <atomic>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace veltan::portal::bench {

namespace {

using Clock = std::chrono::steady_clock;

double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

} // namespace

LoadResult runLoad(int port, const LoadPlan& plan) {
    std::atomic<int> issued = 0;
    std::atomic<int> failures = 0;
    std::atomic<std::size_t> answerBytes = 0;
    std::mutex latenciesMutex;
    std::vector<double> latencies;
    std::vector<double> firstBytes;
    const auto start = Clock::now();
    const auto deadline = start + plan.maxDuration;

    std::vector<std::thread> workers;
    for (int connection = 0; connection < plan.connections; ++connection) {
        workers.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Bodies are counted as sent: gzip only when the plan asks for it, never unpacked.
            client.set_decompress(false);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(60);
            httplib::Headers headers{{"Authorization", "Bearer " + plan.token}};
            for (const auto& [name, value] : plan.headers) {
                headers.emplace(name, value);
            }
            std::vector<double> own;
            std::vector<double> ownFirstBytes;
            while (issued.fetch_add(1) < plan.maxRequests && Clock::now() < deadline) {
                const auto sent = Clock::now();
                const auto since = [&sent] {
                    return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                };
                std::size_t received = 0;
                const auto answer = client.Get(
                    plan.path, headers, [](const httplib::Response&) { return true; },
                    [&](const char*, std::size_t length) {
                        if (received == 0) {
                            ownFirstBytes.push_back(since());
                        }
                        received += length;
                        return true;
                    });
                own.push_back(since());
                if (!answer || answer->status != plan.expectedStatus) {
                    ++failures;
                } else {
                    answerBytes = received;
                }
            }
            std::lock_guard lock(latenciesMutex);
            latencies.insert(latencies.end(), own.begin(), own.end());
            firstBytes.insert(firstBytes.end(), ownFirstBytes.begin(), ownFirstBytes.end());
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::sort(latencies.begin(), latencies.end());
    LoadResult result;
    result.requests = static_cast<int>(latencies.size());
    result.failures = failures;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.p50Ms = percentile(latencies, 0.50);
    result.p99Ms = percentile(latencies, 0.99);
    std::sort(firstBytes.begin(), firstBytes.end());
    result.firstByteP50Ms = percentile(firstBytes, 0.50);
    result.answerBytes = answerBytes;
    return result;
}

} // namespace veltan::portal::bench
