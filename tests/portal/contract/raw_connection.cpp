#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace veltan::portal::testing {

RawConnection::RawConnection(int port, const std::string& sourceAddress) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        return;
    }
    // The port stays 0, so the system picks a free one; only the address is the caller's choice.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// -1 stays behind, so only one object closes the descriptor.
RawConnection::RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// A partial write counts as failure. MSG_NOSIGNAL makes writing to a closed peer an error instead
// of a SIGPIPE that would end the process.
bool RawConnection::send(std::string_view bytes) {
    return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receive(std::chrono::milliseconds wait) {
    return readFor(wait).bytes;
}

std::string RawConnection::receiveAtLeast(std::size_t bytes, std::chrono::milliseconds wait) {
    return readFor(wait, bytes).bytes;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
    return readFor(wait).closed;
}

RawConnection::Received RawConnection::readFor(std::chrono::milliseconds wait, std::size_t enough) {
    Received received;
    // One deadline for the whole call: a peer that trickles bytes cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (fd_ >= 0 && received.bytes.size() < enough) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            return received;
        }
        char chunk[4096];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        // 0 is an orderly close, below 0 an error such as a reset; both count as closed.
        if (got <= 0) {
            received.closed = true;
            return received;
        }
        received.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    received.closed = fd_ < 0;
    return received;
}

} // namespace veltan::portal::testing
