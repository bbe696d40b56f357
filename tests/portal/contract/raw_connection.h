#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltan::portal::testing {

// A bare TCP connection to the portal on loopback, from a chosen 127.x.y.z source address,
// for clients that misbehave on purpose (slow heads, many connections).
class RawConnection {
public:
    RawConnection(int port, const std::string& sourceAddress = "127.0.0.1");
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection(RawConnection&& other) noexcept;
    ~RawConnection();

    bool connected() const { return fd_ >= 0; }
    // False when the portal has closed the connection.
    bool send(std::string_view bytes);
    // Reads what arrives within `wait`, until the portal closes the connection or is silent.
    std::string receive(std::chrono::milliseconds wait);
    // Reads until at least `bytes` have arrived, the portal closes the connection or `wait`
    // has passed.
    std::string receiveAtLeast(std::size_t bytes, std::chrono::milliseconds wait);
    // True when the portal closes the connection within `wait` (whatever it sent first).
    bool closedWithin(std::chrono::milliseconds wait);

private:
    struct Received {
        std::string bytes;
        bool closed = false;
    };
    Received readFor(std::chrono::milliseconds wait, std::size_t enough = SIZE_MAX);

    int fd_ = -1;
};

} // namespace veltan::portal::testing
