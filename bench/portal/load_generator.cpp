/*
 * Drives GET load at a loopback port and summarises the timings. runLoad starts one thread per
 * connection, and the threads draw request numbers from a shared counter until the limit or the
 * deadline is reached. Plans that expect 304 go through BodilessConnection, others through an
 * httplib client that also notes the first body byte. Each thread gathers its samples privately
 * and merges them under a mutex once at its end, so locking does not disturb the measurements.
 * After the joins the merged samples are sorted and reduced to percentiles.
 */
#include "load_generator.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace veltan::portal::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Needs ascending input and a fraction from 0 to 1. The position is cut down to a whole index
// without interpolation: with 10 samples, 0.99 gives 8.91 and so index 8, the second largest.
double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// One keep-alive connection for answers without a body (304): the HTTP client library waits
// for a body a 304 never has, so these requests are written and read by hand.
class BodilessConnection {
public:
    BodilessConnection(int port, std::string request) : request_(std::move(request)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A failed connect leaves the descriptor at -1, which makes every later exchange return 0
        // and tells the destructor there is nothing to close.
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // The object owns its descriptor, and a copy would close it a second time.
    BodilessConnection(const BodilessConnection&) = delete;
    BodilessConnection& operator=(const BodilessConnection&) = delete;
    ~BodilessConnection() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // The status of one answer, 0 when the connection failed.
    int exchange() {
        // A partial send counts as a failure, since the server would wait for the rest of the
        // request. MSG_NOSIGNAL turns a connection closed by the peer into an error return instead
        // of a SIGPIPE that ends the program.
        if (fd_ < 0 || ::send(fd_, request_.data(), request_.size(), MSG_NOSIGNAL) !=
                           static_cast<ssize_t>(request_.size())) {
            return 0;
        }
        std::string head;
        char buffer[4096];
        // The head may arrive in several pieces, so reading goes on until the blank line. With no
        // body to follow, that line also ends the answer, and the next exchange starts at a new
        // status line.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return 0;
            }
            head.append(buffer, static_cast<std::size_t>(got));
        }
        // "HTTP/1.1 " takes nine characters, so the status starts at offset 9, and atoi stops at
        // the space after it: "HTTP/1.1 304 Not Modified" gives 304.
        return head.size() > 12 ? std::atoi(head.c_str() + 9) : 0;
    }

private:
    int fd_ = -1;
    std::string request_;
};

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
        // The threads use the locals of runLoad by reference, so they must all be joined before it
        // returns.
        workers.emplace_back([&] {
            if (plan.expectedStatus == 304) {
                std::string request = "GET " + plan.path +
                                      " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Authorization: Bearer " +
                                      plan.token + "\r\n";
                for (const auto& [name, value] : plan.headers) {
                    request += name + ": " + value + "\r\n";
                }
                BodilessConnection connection(port, request + "\r\n");
                std::vector<double> own;
                // fetch_add hands each number to one thread, so no more than maxRequests are sent
                // in total. The deadline is checked only between requests, and one already under
                // way may finish after it.
                while (issued.fetch_add(1) < plan.maxRequests && Clock::now() < deadline) {
                    const auto sent = Clock::now();
                    if (connection.exchange() != 304) {
                        ++failures;
                    }
                    // Failed exchanges are timed too, so they count as requests and enter the
                    // percentiles.
                    own.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                }
                std::lock_guard lock(latenciesMutex);
                latencies.insert(latencies.end(), own.begin(), own.end());
                return;
            }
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
                        // Only the first piece of a body is timed here. An answer without a body
                        // adds no sample, so this list can be shorter than the latencies.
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
                    // This is the size of the successful answer stored last, not a sum over the
                    // answers.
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
    // Counted from the samples because the issued counter runs higher: each thread takes one more
    // number to learn that it must stop.
    result.requests = static_cast<int>(latencies.size());
    result.failures = failures;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.p50Ms = percentile(latencies, 0.50);
    result.p99Ms = percentile(latencies, 0.99);
    std::sort(firstBytes.begin(), firstBytes.end());
    // Stays 0 for plans that expect 304, as those threads record no first bytes.
    result.firstByteP50Ms = percentile(firstBytes, 0.50);
    result.answerBytes = answerBytes;
    return result;
}

} // namespace veltan::portal::bench
