#include "demo_portal.h"
#include "launcher/nginx_process.h"
#include "raw_connection.h"

#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace veltan::portal::testing;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kUnfinishedHead = "GET /api/main HTTP/1.1\r\nHost: portal\r\n";

std::string sourceAddress(int number) {
    return "127.0.0." + std::to_string(number);
}

} // namespace

// Clients that never finish their request hold a socket each, not a thread: with 500 of them
// hanging on, a normal client is still answered at once.
TEST(SlowClientContract, FiveHundredHangingClientsLeaveOthersServed) {
    const auto portal = startPortal({"--demo", "--fast-hash"});
    ApiClient client(portal->port());
    const SignIn session = signInAs("EMPLOYEE", client);

    std::vector<RawConnection> hanging;
    for (int i = 0; i < 500; ++i) {
        // Ten source addresses, so that the per-address cap lets all of them in.
        RawConnection connection(portal->port(), sourceAddress(10 + i % 10));
        ASSERT_TRUE(connection.connected()) << i;
        ASSERT_TRUE(connection.send(kUnfinishedHead)) << i;
        hanging.push_back(std::move(connection));
    }
    for (int i = 0; i < 5; ++i) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(client.get("/api/main", session.accessToken).status, 200) << i;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << i;
    }
}

// A request head must be complete within its deadline, however steadily it trickles in.
TEST(SlowClientContract, TricklingHeadIsCutOffAtItsDeadline) {
    const auto portal = startPortal({"--fast-hash", "--head-timeout-ms", "300"});
    RawConnection connection(portal->port());
    ASSERT_TRUE(connection.send("GET /api/main HTTP/1.1\r\n"));
    bool cut = false;
    for (int i = 0; i < 30 && !cut; ++i) {
        cut = !connection.send("X-Slow: 1\r\n") || connection.closedWithin(100ms);
    }
    EXPECT_TRUE(cut);
}

// One address gets only its share of connections; another address is still let in.
TEST(SlowClientContract, ConnectionsPerAddressAreCapped) {
    const auto portal = startPortal({"--fast-hash", "--max-connections-per-address", "4"});
    std::vector<RawConnection> held;
    for (int i = 0; i < 4; ++i) {
        held.emplace_back(portal->port(), sourceAddress(30));
        ASSERT_TRUE(held.back().send(kUnfinishedHead));
    }
    // The portal accepts asynchronously: give it a moment to count the four.
    EXPECT_FALSE(held.front().closedWithin(200ms));
    RawConnection extra(portal->port(), sourceAddress(30));
    EXPECT_TRUE(extra.closedWithin(2s));

    RawConnection other(portal->port(), sourceAddress(31));
    ASSERT_TRUE(
        other.send("GET /api/nothing HTTP/1.1\r\nHost: portal\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(other.receive(2s).starts_with("HTTP/1.1 404"));
}

// Behind nginx every connection comes from the proxy, so the cap counts the requests in progress
// of each real client the proxy names: one client's held uploads neither lock out another client
// nor get past their cap by naming some other address themselves.
TEST(SlowClientContract, BehindNginxEachRealClientIsCappedOnItsOwn) {
    const auto portal = startPortal(
        {"--fast-hash", "--trusted-proxy", "127.0.0.1", "--max-connections-per-address", "2"});
    const auto folder =
        std::filesystem::temp_directory_path() / ("veltan-capped-" + std::to_string(::getpid()));
    veltan::portal::NginxProcess nginx(folder, {portal->port()},
                                       VELTAN_DEPLOY_DIRECTORY "/veltan-proxy.conf");
    // The proxy streams request bodies through, so an upload whose body never ends stays in
    // progress at the portal.
    const std::string heldUpload = "POST /api/files/upload HTTP/1.1\r\nHost: portal\r\n"
                                   "Content-Type: multipart/form-data; boundary=x\r\n"
                                   "Content-Length: 100000\r\n\r\n--x\r\n";
    std::vector<RawConnection> held;
    for (int i = 0; i < 2; ++i) {
        held.emplace_back(nginx.port(), sourceAddress(40));
        ASSERT_TRUE(held.back().send(heldUpload));
    }
    std::this_thread::sleep_for(500ms);
    const std::string ask = "GET /api/nothing HTTP/1.1\r\nHost: portal\r\nConnection: close\r\n";

    RawConnection forging(nginx.port(), sourceAddress(40));
    ASSERT_TRUE(forging.send(ask + "X-Forwarded-For: 127.0.0.77\r\nX-Real-IP: 127.0.0.77\r\n\r\n"));
    EXPECT_TRUE(forging.receive(3s).starts_with("HTTP/1.1 503"));

    RawConnection other(nginx.port(), sourceAddress(41));
    ASSERT_TRUE(other.send(ask + "\r\n"));
    EXPECT_TRUE(other.receive(3s).starts_with("HTTP/1.1 404"));

    held.clear();
    std::filesystem::remove_all(folder);
}
