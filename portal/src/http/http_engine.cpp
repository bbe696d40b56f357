/*
 * Runs an HTTP/1.1 server on Asio coroutines and hands complete requests to an HttpApplication.
 * bind opens the acceptor, run blocks while acceptLoop starts one serve coroutine per admitted
 * connection, and stop ends the run. Socket work happens on the io threads, each connection on its
 * own strand; the application's handle and the reads of a body source go to the worker pool. In
 * serve a request passes head, limits, body, answer and write in that order, and one turned down
 * on the way goes through refuse, after which the connection closes.
 */
#include "http/http_engine.h"

#include "http/connection_limits.h"
#include "http/forwarded_client.h"
#include "http/multipart.h"
#include "http/request_target.h"
#include "http/spooled_body.h"

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace veltan::portal {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Makes each co_await return its error code in a tuple instead of throwing it, so timeouts and
// closed sockets are handled as plain values.
constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);

// A connection and whether it is in the middle of a request (a stop lets that one finish).
struct Connection {
    explicit Connection(tcp::socket socket) : stream(std::move(socket)) {}
    beast::tcp_stream stream;
    // Touched only on the connection's strand, by serve and by the handler stop posts there, so it
    // needs no lock.
    bool busy = false;
};

// The errors after which no answer is sent: a deadline passed, the peer left, or stop closed the
// socket under a pending read. Other read errors get an HTTP status.
bool isTimeoutOrClosed(const beast::error_code& error) {
    return error == beast::error::timeout || error == http::error::end_of_stream ||
           error == asio::error::operation_aborted || error == asio::error::eof ||
           error == asio::error::connection_reset || error == asio::error::bad_descriptor;
}

// Copies method and headers, because serve later moves the parser away while the request lives on.
// The headers are filled before forwardedClient runs, as it reads them.
Request requestFromHead(const http::request<http::empty_body>& head, const std::string& peer,
                        const std::vector<std::string>& trustedProxies) {
    Request request;
    request.method = std::string(head.method_string());
    readRequestTarget(head.target(), request);
    for (const auto& field : head) {
        request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    }
    request.remoteAddress = forwardedClient(peer, request.headers, trustedProxies);
    return request;
}

bool hasNoBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

template <typename Body> void copyHeaders(const Response& response, http::response<Body>& message) {
    for (const auto& [name, value] : response.headers) {
        message.insert(name, value);
    }
}

} // namespace

class HttpEngine::Impl {
public:
    // The parameter is moved from at once, so the later initialisers read tuning_, which must stay
    // declared ahead of them. proxiedRequests_ gets the largest possible total, leaving just its
    // per-address cap in force.
    Impl(HttpApplication& application, EngineTuning tuning)
        : application_(application), tuning_(std::move(tuning)),
          limits_(tuning_.maxConnections, tuning_.maxConnectionsPerAddress),
          proxiedRequests_(std::numeric_limits<std::size_t>::max(),
                           tuning_.maxConnectionsPerAddress),
          workers_(static_cast<std::size_t>(std::max(tuning_.workerThreads, 1))), acceptor_(io_) {}

    ~Impl() { workers_.join(); }

    // Returns the port really in use, which matters for port 0, where the system picks a free one.
    // host must be an IP address in text form: make_address resolves no names and throws, which
    // the catch turns into -1.
    int bind(const std::string& host, int port) {
        try {
            const tcp::endpoint endpoint(asio::ip::make_address(host),
                                         static_cast<unsigned short>(port));
            acceptor_.open(endpoint.protocol());
            acceptor_.set_option(asio::socket_base::reuse_address(true));
            acceptor_.bind(endpoint);
            acceptor_.listen(asio::socket_base::max_listen_connections);
            return acceptor_.local_endpoint().port();
        } catch (const std::exception&) {
            return -1;
        }
    }

    // Needs a successful bind first. The calling thread is one of the io threads: ioThreads 4
    // starts three carriers, 1 or less starts none. io_.run returns once no coroutine is left, so
    // this blocks until acceptLoop and the open connections have ended. The pool runs nothing
    // after its join, so one engine serves one run.
    bool run() {
        if (!acceptor_.is_open()) {
            return false;
        }
        asio::co_spawn(io_, acceptLoop(), asio::detached);
        std::vector<std::thread> carriers;
        for (int i = 1; i < tuning_.ioThreads; ++i) {
            carriers.emplace_back([this] { io_.run(); });
        }
        io_.run();
        for (std::thread& carrier : carriers) {
            carrier.join();
        }
        workers_.join();
        return true;
    }

    // Does not wait for the run to end; exchange makes a second call do nothing. stopping_ is set
    // before connections_ is walked, so a connection inserted afterwards finds it set when serve
    // starts and ends without reading. A busy connection finishes its request, and serve then sees
    // stopping_ and leaves.
    void stop() {
        if (stopping_.exchange(true)) {
            return;
        }
        asio::post(acceptor_.get_executor(), [this] {
            beast::error_code ignored;
            acceptor_.close(ignored);
        });
        std::lock_guard lock(connectionsMutex_);
        for (const auto& connection : connections_) {
            // Posted to the strand because busy and the socket belong to it. The lambda holds its
            // own shared_ptr, so the connection is still there even if it left connections_
            // meanwhile.
            asio::post(connection->stream.get_executor(), [connection] {
                if (!connection->busy) {
                    beast::error_code ignored;
                    connection->stream.socket().close(ignored);
                }
            });
        }
    }

private:
    asio::awaitable<void> acceptLoop() {
        while (!stopping_) {
            // Each socket gets its own strand, so the handlers of one connection never run at the
            // same time even with several io threads.
            auto [error, socket] = co_await acceptor_.async_accept(asio::make_strand(io_), kAwait);
            if (error) {
                if (!acceptor_.is_open() || stopping_) {
                    co_return;
                }
                // Out of descriptors or a peer gone before it was taken: wait a moment.
                asio::steady_timer pause(io_, std::chrono::milliseconds(20));
                co_await pause.async_wait(kAwait);
                continue;
            }
            beast::error_code addressError;
            const auto peer = socket.remote_endpoint(addressError);
            const std::string address =
                addressError ? std::string() : canonicalAddress(peer.address().to_string());
            // The comparison is by text, so trustedProxies must hold addresses spelled as
            // canonicalAddress writes them; an IPv4 proxy seen through an IPv6 socket appears in
            // its IPv4 form.
            const bool viaProxy =
                std::find(tuning_.trustedProxies.begin(), tuning_.trustedProxies.end(), address) !=
                tuning_.trustedProxies.end();
            // Over a cap the socket is closed with no response, before a byte is read.
            if (!limits_.admit(address, !viaProxy)) {
                beast::error_code ignored;
                socket.close(ignored);
                continue;
            }
            socket.set_option(tcp::no_delay(true), addressError);
            auto connection = std::make_shared<Connection>(std::move(socket));
            {
                std::lock_guard lock(connectionsMutex_);
                connections_.insert(connection);
            }
            // The completion handler runs when serve ends, by return or by exception, and gives
            // back the place admit took; without it the address would stay counted. The exception
            // itself is dropped, so it ends this connection alone.
            asio::co_spawn(connection->stream.get_executor(), serve(connection, address, viaProxy),
                           [this, connection, address](std::exception_ptr) {
                               limits_.release(address);
                               std::lock_guard lock(connectionsMutex_);
                               connections_.erase(connection);
                           });
        }
    }

    // Handles the requests of one connection in turn. Each break leads to the shutdown at the end;
    // a refused request cannot be followed by another, because its unread body bytes would be
    // taken for the next head. The parameters are values, since the coroutine outlives the loop
    // pass that started it.
    asio::awaitable<void> serve(std::shared_ptr<Connection> connection, std::string address,
                                bool viaProxy) {
        // Lives across requests: a read may fetch bytes beyond the head, which readBody or the
        // next head then takes from here.
        beast::flat_buffer buffer;
        bool keepAlive = true;
        while (keepAlive && !stopping_) {
            http::request_parser<http::empty_body> head;
            head.header_limit(static_cast<std::uint32_t>(tuning_.maxHeadBytes));
            // The head alone is read here: a Content-Length over the route's limit is refused
            // below, once the head can name the request in the answer and the access log.
            head.body_limit(std::numeric_limits<std::uint64_t>::max());
            // On a kept connection this is also the longest idle wait for the next request, as the
            // clock starts before its first byte.
            connection->stream.expires_after(tuning_.headDeadline);
            auto [headError, headBytes] =
                co_await http::async_read_header(connection->stream, buffer, head, kAwait);
            if (headError) {
                if (!isTimeoutOrClosed(headError)) {
                    // No head to name: the log line says "-" for method and path.
                    Request unread;
                    unread.method = "-";
                    unread.path = "-";
                    co_await refuse(*connection,
                                    headError == http::error::header_limit ? 431
                                    : headError == http::error::body_limit ? 413
                                                                           : 400,
                                    unread, std::chrono::steady_clock::now());
                }
                break;
            }
            // From here stop lets the request finish instead of closing the socket.
            connection->busy = true;
            const auto started = std::chrono::steady_clock::now();
            Request request = requestFromHead(head.get(), address, tuning_.trustedProxies);
            // Read now because head is moved into a body parser below.
            keepAlive = head.get().keep_alive();
            if (head.get().target().size() > tuning_.maxTargetBytes) {
                co_await refuse(*connection, 414, request, started);
                break;
            }
            const std::size_t bodyLimit = bodyLimitFor(request.path);
            // With a limit of 1000, a Content-Length of 1001 is refused and 1000 goes on. A
            // chunked body announces no length and passes; the parser's body_limit stops it during
            // readBody, also with 413.
            if (head.content_length() && *head.content_length() > bodyLimit) {
                co_await refuse(*connection, 413, request, started);
                break;
            }
            // Behind a proxy the per-address cap counts the requests of each real client.
            std::optional<ProxiedPlace> proxied;
            if (viaProxy) {
                if (!proxiedRequests_.admit(request.remoteAddress)) {
                    co_await refuse(*connection, 503, request, started);
                    break;
                }
                // Gives the place back when this loop pass ends, by whichever break.
                proxied.emplace(proxiedRequests_, request.remoteAddress);
            }
            // Comes after the limit checks, so a client that waits for 100 before sending its body
            // learns of a refusal first.
            if (beast::iequals(head.get()[http::field::expect], "100-continue")) {
                http::response<http::empty_body> goOn{http::status::continue_, 11};
                auto [continueError, continueBytes] =
                    co_await http::async_write(connection->stream, goOn, kAwait);
                if (continueError) {
                    break;
                }
            }

            // The body: multipart uploads go to a file as they arrive, others stay in memory
            // (both bounded by the body limit).
            std::string bodyText;
            std::optional<SpooledBody> spooled;
            const auto boundary = multipartBoundary(request.header("Content-Type"));
            int bodyStatus = 0;
            if (boundary) {
                spooled.emplace(tuning_.spoolDirectory);
                // Beast can change the body type of a parser as long as only the head has been
                // read; the parsed head moves along.
                http::request_parser<http::file_body> parser(std::move(head));
                parser.body_limit(bodyLimit);
                beast::error_code openError;
                parser.get().body().open(spooled->path().c_str(), beast::file_mode::write,
                                         openError);
                bodyStatus = openError ? 500 : co_await readBody(*connection, buffer, parser);
                parser.get().body().close();
            } else {
                http::request_parser<http::string_body> parser(std::move(head));
                parser.body_limit(bodyLimit);
                bodyStatus = co_await readBody(*connection, buffer, parser);
                bodyText = std::move(parser.get().body());
            }
            if (bodyStatus < 0) {
                break;
            }
            if (bodyStatus > 0) {
                // Nothing of a refused body stays on disk once the client has its answer.
                spooled.reset();
                co_await refuse(*connection, bodyStatus, request, started);
                break;
            }
            Response response;
            if (spooled) {
                request.body = spooled->map();
                // If the parts cannot be parsed, files is left alone and the application still
                // gets the raw body.
                if (auto parts = parseMultipart(request.body, *boundary)) {
                    request.files = std::move(*parts);
                }
            } else {
                request.body = bodyText;
            }
            co_await answer(request, response);
            // stop may have come while the application worked; the answer then announces the
            // close.
            keepAlive = keepAlive && !stopping_;
            const std::size_t sent =
                co_await write(*connection, response, keepAlive, request.method == "HEAD");
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            application_.answered(request, response, sent, took.count());
            connection->busy = false;
            if (sent == kWriteFailed) {
                break;
            }
        }
        beast::error_code ignored;
        connection->stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        connection->stream.socket().close(ignored);
    }

    // A route may only lower the limit: with maxBodyBytes 10 MB, a route asking for 50 MB gets 10
    // and one asking for 1 gets 1. Without a function, or when it names no limit, maxBodyBytes
    // applies.
    std::size_t bodyLimitFor(const std::string& path) const {
        if (tuning_.bodyLimitFor) {
            if (const auto limit = tuning_.bodyLimitFor(path)) {
                return std::min(*limit, tuning_.maxBodyBytes);
            }
        }
        return tuning_.maxBodyBytes;
    }

    // A request of a real client behind a proxy, counted while it runs.
    struct ProxiedPlace {
        // Takes over a place that admit has already granted; the constructor counts nothing.
        // Copying is disabled because a second destructor would release the place twice.
        ProxiedPlace(ConnectionLimits& limits, std::string address)
            : limits(limits), address(std::move(address)) {}
        ProxiedPlace(const ProxiedPlace&) = delete;
        ProxiedPlace& operator=(const ProxiedPlace&) = delete;
        ~ProxiedPlace() { limits.release(address); }
        ConnectionLimits& limits;
        std::string address;
    };

    // Reads the body piece by piece, each piece with its own deadline. Returns 0 when done, a
    // status to refuse with, or -1 when the peer is gone.
    template <typename Parser>
    asio::awaitable<int> readBody(Connection& connection, beast::flat_buffer& buffer,
                                  Parser& parser) {
        // A request without a body is done before the first read and gives 0. No deadline covers
        // the whole body, so a long upload goes on as long as each read brings something in time.
        while (!parser.is_done()) {
            connection.stream.expires_after(tuning_.chunkDeadline);
            auto [error, bytes] =
                co_await http::async_read_some(connection.stream, buffer, parser, kAwait);
            if (error == http::error::body_limit) {
                co_return 413;
            }
            if (error) {
                co_return isTimeoutOrClosed(error) ? -1 : 400;
            }
        }
        co_return 0;
    }

    // Runs the application on a worker; when every worker is busy and the queue is full the
    // answer is 503 at once.
    asio::awaitable<void> answer(Request& request, Response& response) {
        const std::size_t limit =
            static_cast<std::size_t>(tuning_.workerThreads) + tuning_.maxQueuedRequests;
        // pending_ counts requests running and waiting, and fetch_add returns the count before
        // this one. With 4 workers and a queue of 16 the limit is 20: the twentieth finds 19 and
        // goes on, the twenty-first finds 20 and takes its count back.
        if (pending_.fetch_add(1) >= limit) {
            pending_.fetch_sub(1);
            application_.refuse(503, response);
            co_return;
        }
        // The connection's coroutine is suspended meanwhile and its io thread is free for others.
        // Capturing by reference holds because answer does not return before the worker is done.
        co_await asio::co_spawn(
            workers_,
            [&]() -> asio::awaitable<void> {
                application_.handle(request, response);
                co_return;
            },
            asio::use_awaitable);
        pending_.fetch_sub(1);
    }

    // The largest size_t, kept apart from 0, which is a valid result for HEAD and for empty
    // bodies.
    static constexpr std::size_t kWriteFailed = static_cast<std::size_t>(-1);

    // Writes the answer piece by piece, each with its own deadline; files are streamed from
    // disk, sources read piece by piece. Returns the body bytes sent, or kWriteFailed.
    asio::awaitable<std::size_t> write(Connection& connection, Response& response, bool keepAlive,
                                       bool headOnly = false) {
        // A 304 has no body and names no length: the tag says which body it stands for.
        if (headOnly || response.status == 304) {
            co_return co_await writeHeadOnly(connection, response, keepAlive);
        }
        if (response.source) {
            co_return co_await writeSource(connection, response, keepAlive);
        }
        if (response.shared) {
            co_return co_await writeShared(connection, response, keepAlive);
        }
        if (response.file) {
            http::response<http::file_body> message{static_cast<http::status>(response.status), 11};
            beast::error_code openError;
            message.body().open(response.file->c_str(), beast::file_mode::scan, openError);
            if (!openError) {
                copyHeaders(response, message);
                message.keep_alive(keepAlive);
                message.prepare_payload();
                const std::size_t size = message.body().size();
                co_return co_await writeMessage(connection, message) ? size : kWriteFailed;
            }
            // Drops the headers meant for the file before the 404 is filled in; it then goes out
            // through the string body below.
            response = Response{};
            application_.refuse(404, response);
        }
        http::response<http::string_body> message{static_cast<http::status>(response.status), 11};
        copyHeaders(response, message);
        message.body() = std::move(response.body);
        message.keep_alive(keepAlive);
        message.prepare_payload();
        const std::size_t size = message.body().size();
        co_return co_await writeMessage(connection, message) ? size : kWriteFailed;
    }

    // The answer to HEAD: the head the GET would have, its length included, and no body.
    asio::awaitable<std::size_t> writeHeadOnly(Connection& connection, Response& response,
                                               bool keepAlive) {
        // For a 500-byte body the head says 500 and the method still returns 0, as no body byte is
        // sent. A file is only measured, not opened; if that fails, the length is that of the
        // 404's own body.
        std::uint64_t size = response.body.size();
        if (response.shared) {
            size = response.shared->size();
        } else if (response.source) {
            size = response.source->size();
        } else if (response.file) {
            std::error_code sizeError;
            size = std::filesystem::file_size(*response.file, sizeError);
            if (sizeError) {
                response = Response{};
                application_.refuse(404, response);
                size = response.body.size();
            }
        }
        http::response<http::empty_body> message{static_cast<http::status>(response.status), 11};
        copyHeaders(response, message);
        message.keep_alive(keepAlive);
        if (!hasNoBody(response.status)) {
            // prepare_payload is not used here because it would announce the length of the empty
            // body, 0.
            message.content_length(size);
        }
        co_return co_await writeMessage(connection, message) ? 0 : kWriteFailed;
    }

    // A kept answer: the head, then the shared text piece by piece, each with its deadline.
    asio::awaitable<std::size_t> writeShared(Connection& connection, Response& response,
                                             bool keepAlive) {
        // This copy keeps the text alive while the coroutine is suspended, even if its other
        // owners let go.
        const std::shared_ptr<const std::string> text = response.shared;
        http::response<http::empty_body> message{static_cast<http::status>(response.status), 11};
        copyHeaders(response, message);
        message.keep_alive(keepAlive);
        message.content_length(text->size());
        http::serializer<false, http::empty_body> head(message);
        connection.stream.expires_after(tuning_.chunkDeadline);
        auto [headError, headBytes] =
            co_await http::async_write_header(connection.stream, head, kAwait);
        if (headError) {
            co_return kWriteFailed;
        }
        constexpr std::size_t kPiece = 256 * 1024;
        // 600 KiB goes out as 256, 256 and 88 KiB.
        for (std::size_t sent = 0; sent < text->size();) {
            const std::size_t piece = std::min(kPiece, text->size() - sent);
            connection.stream.expires_after(tuning_.chunkDeadline);
            auto [error, bytes] = co_await asio::async_write(
                connection.stream, asio::buffer(text->data() + sent, piece), kAwait);
            if (error) {
                co_return kWriteFailed;
            }
            sent += piece;
        }
        co_return text->size();
    }

    // The head with the whole length, then each piece as the source gives it: read on a worker
    // (it may block), sent before the next is read. A source that fails or gives too little
    // cuts the connection, so the client sees the body short of its announced length.
    asio::awaitable<std::size_t> writeSource(Connection& connection, Response& response,
                                             bool keepAlive) {
        BodySource& source = *response.source;
        const std::uint64_t size = source.size();
        http::response<http::empty_body> message{static_cast<http::status>(response.status), 11};
        copyHeaders(response, message);
        message.keep_alive(keepAlive);
        message.content_length(size);
        http::serializer<false, http::empty_body> head(message);
        connection.stream.expires_after(tuning_.chunkDeadline);
        auto [headError, headBytes] =
            co_await http::async_write_header(connection.stream, head, kAwait);
        if (headError) {
            co_return kWriteFailed;
        }
        std::uint64_t sent = 0;
        while (sent < size) {
            std::string piece;
            co_await asio::co_spawn(
                workers_,
                [&]() -> asio::awaitable<void> {
                    // An exception becomes an empty piece, so both failures take the one exit
                    // below. The status has already been sent by then and can no longer be
                    // changed.
                    try {
                        piece = source.next();
                    } catch (...) {
                        piece.clear();
                    }
                    co_return;
                },
                asio::use_awaitable);
            // With 100 announced and 60 sent, a next piece of 41 is refused: extra bytes would be
            // read as the start of the next answer.
            if (piece.empty() || piece.size() > size - sent) {
                co_return kWriteFailed;
            }
            // Set anew for each write, because a deadline that ran out while the worker was
            // reading would fail the write at once.
            connection.stream.expires_after(tuning_.chunkDeadline);
            auto [error, bytes] =
                co_await asio::async_write(connection.stream, asio::buffer(piece), kAwait);
            if (error) {
                co_return kWriteFailed;
            }
            sent += piece.size();
        }
        co_return static_cast<std::size_t>(sent);
    }

    // Uses async_write_some so each step gets a fresh deadline: a large file may take long as a
    // whole, but a client that takes nothing for chunkDeadline ends the write.
    template <typename Message>
    asio::awaitable<bool> writeMessage(Connection& connection, Message& message) {
        http::serializer<false, typename Message::body_type> serializer(message);
        while (!serializer.is_done()) {
            connection.stream.expires_after(tuning_.chunkDeadline);
            auto [error, bytes] =
                co_await http::async_write_some(connection.stream, serializer, kAwait);
            if (error) {
                co_return false;
            }
        }
        co_return true;
    }

    // Answers by itself and closes; the answer is logged like every other.
    asio::awaitable<void> refuse(Connection& connection, int status, const Request& request,
                                 std::chrono::steady_clock::time_point started) {
        Response response;
        application_.refuse(status, response);
        const std::size_t sent = co_await write(connection, response, false);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        application_.answered(request, response, sent == kWriteFailed ? 0 : sent, took.count());
        if (sent != kWriteFailed) {
            co_await drainBeforeClose(connection);
        }
    }

    // The client may still be sending the body just refused (an upload over the limit). Closing
    // with its bytes unread would reset the connection and could destroy the refusal before the
    // client reads it; so what still comes is read and dropped for a moment (bounded in time and
    // bytes) until the client, having read the refusal, closes its side.
    asio::awaitable<void> drainBeforeClose(Connection& connection) {
        constexpr auto kDrainTime = std::chrono::seconds(5);
        constexpr std::size_t kMaxDrainedBytes = std::size_t(256) << 20;
        std::vector<char> sink(64 * 1024);
        std::size_t drained = 0;
        // Set once for the whole drain: 5 seconds in all, not for each read.
        connection.stream.expires_after(kDrainTime);
        while (drained < kMaxDrainedBytes) {
            auto [error, bytes] =
                co_await connection.stream.async_read_some(asio::buffer(sink), kAwait);
            if (error) {
                break;
            }
            drained += bytes;
        }
    }

    // Held by reference, so the application must outlive the engine.
    HttpApplication& application_;
    EngineTuning tuning_;
    ConnectionLimits limits_;
    // Counts running requests by client address, for connections from trusted proxies only.
    ConnectionLimits proxiedRequests_;
    // Declared after both limits, so they are destroyed later: coroutine frames still held by io_
    // can own a ProxiedPlace that releases into proxiedRequests_.
    asio::io_context io_;
    asio::thread_pool workers_;
    tcp::acceptor acceptor_;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> pending_ = 0;
    // Guards connections_, which acceptLoop, the end of each connection and stop may use from
    // different threads.
    std::mutex connectionsMutex_;
    std::unordered_set<std::shared_ptr<Connection>> connections_;
};

HttpEngine::HttpEngine(HttpApplication& application, EngineTuning tuning)
    : impl_(std::make_unique<Impl>(application, std::move(tuning))) {}

// Defaulted here, where Impl is a complete type, as deleting it requires.
HttpEngine::~HttpEngine() = default;

int HttpEngine::bind(const std::string& host, int port) {
    return impl_->bind(host, port);
}

bool HttpEngine::run() {
    return impl_->run();
}

void HttpEngine::stop() {
    impl_->stop();
}

} // namespace veltan::portal
