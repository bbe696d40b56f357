#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veltan::portal {

struct PortalOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path dataDirectory;
    // A libpq connection URI (postgresql://…); SQLite in the data folder when empty.
    std::string databaseUri;
    std::size_t databaseConnections = 8;
    std::optional<std::string> publicUrl;
    bool demo = false;
    std::int64_t accessTtlSeconds = 15 * 60;
    std::int64_t refreshTtlSeconds = 30LL * 24 * 60 * 60;
    std::size_t maxBodyBytes = 50u * 1024 * 1024;
    bool fastHash = false;
    int threads = 64;
    std::size_t maxConnections = 1000;
    std::size_t maxConnectionsPerAddress = 64;
    // Reverse proxies whose X-Forwarded-For / X-Real-IP are believed (canonical spelling).
    std::vector<std::string> trustedProxies;
    std::int64_t headTimeoutMs = 10'000;
    std::int64_t bodyTimeoutMs = 30'000;
    std::string adminEmail = "admin@veltan.local";
    std::optional<std::filesystem::path> demoAccountsFile;
    bool help = false;
};

// Throws std::invalid_argument with a Russian explanation for a bad command line.
PortalOptions parseOptions(const std::vector<std::string>& arguments);

std::string usageText();

} // namespace veltan::portal
