/*
 * Checks how command-line arguments, given without the program name, become portal options. Values
 * are normalised on the way in, missing ones take defaults, and a line that cannot be understood
 * throws std::invalid_argument.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using namespace veltan::portal;

TEST(Options, FullCommandLine) {
    const PortalOptions options =
        parseOptions({"--listen", "0.0.0.0:9090", "--data", "/tmp/d", "--public-url",
                      "https://portal.example/", "--demo", "--access-ttl", "60", "--fast-hash"});
    EXPECT_EQ(options.host, "0.0.0.0");
    EXPECT_EQ(options.port, 9090);
    EXPECT_EQ(options.dataDirectory, "/tmp/d");
    // The slash at the end is dropped, so paths can be appended without doubling it.
    EXPECT_EQ(options.publicUrl, "https://portal.example");
    EXPECT_TRUE(options.demo);
    EXPECT_EQ(options.accessTtlSeconds, 60);
    EXPECT_TRUE(options.fastHash);
}

TEST(Options, DefaultsKeepProductionSettings) {
    const PortalOptions options = parseOptions({"--data", "d"});
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.port, 8080);
    // That is 900 seconds for access, against 2,592,000 for refresh.
    EXPECT_EQ(options.accessTtlSeconds, 15 * 60);
    EXPECT_EQ(options.refreshTtlSeconds, 30 * 24 * 60 * 60);
    EXPECT_FALSE(options.fastHash);
    EXPECT_FALSE(options.demo);
}

TEST(Options, Ipv6ListenAddress) {
    const PortalOptions options = parseOptions({"--listen", "[::1]:0", "--data", "d"});
    // The brackets only separate the address from the port and are not part of the host. Port 0 is
    // accepted and asks the system for a free port.
    EXPECT_EQ(options.host, "::1");
    EXPECT_EQ(options.port, 0);
}

TEST(Options, BadCommandLinesAreRefused) {
    // The data directory is required, so even an empty line is refused. "8080" lacks a host, 99999
    // is above the highest port, 65535, and a lifetime of zero is not allowed.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--data"},
        {"--data", "d", "--listen", "8080"},
        {"--data", "d", "--listen", "host:99999"},
        {"--data", "d", "--access-ttl", "0"},
        {"--data", "d", "--access-ttl", "ten"},
        {"--data", "d", "--unknown"},
    };
    for (const auto& arguments : bad) {
        EXPECT_THROW(parseOptions(arguments), std::invalid_argument)
            << ::testing::PrintToString(arguments);
    }
}
