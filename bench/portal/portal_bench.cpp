// Measures the reference portal under load: 10,000 employees seeded, then GET /api/employees
// and GET /api/search from 50 concurrent loopback connections. Only 127.0.0.1 is contacted,
// and every run is bounded in requests and time.
#include "bench_seed.h"
#include "launcher/portal_process.h"
#include "load_generator.h"

#include <cstdio>
#include <httplib.h>
#include <iostream>
#include <nlohmann/json.hpp>

using namespace veltan::portal;
using namespace veltan::portal::bench;

namespace {

constexpr int kEmployees = 10'000;
constexpr int kConnections = 50;
const std::string kAdminEmail = "bench-admin@bench.example";
const std::string kAdminPassword = "bench-admin-password";

std::string signIn(int port) {
    httplib::Client client("127.0.0.1", port);
    const nlohmann::json body{{"email", kAdminEmail}, {"password", kAdminPassword}};
    const auto answer = client.Post("/api/auth/login", body.dump(), "application/json");
    if (!answer || answer->status != 200) {
        throw std::runtime_error("bench sign-in failed");
    }
    return nlohmann::json::parse(answer->body)["access_token"];
}

void report(const std::string& name, const LoadResult& result) {
    std::printf(
        "%-34s %7d req %5d failed %8.1f req/s   p50 %8.2f ms   p99 %8.2f ms   %8zu B/answer\n",
        name.c_str(), result.requests, result.failures, result.requests / result.seconds,
        result.p50Ms, result.p99Ms, result.answerBytes);
}

} // namespace

int main() {
    try {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "veltan-portal-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        const std::filesystem::path directory = pattern;
        const auto seedStart = std::chrono::steady_clock::now();
        seedCompany(directory, kEmployees, kAdminEmail, kAdminPassword);
        std::printf(
            "seeded %d employees in %.1f s\n", kEmployees,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - seedStart).count());
        {
            PortalProcess portal(VELTAN_PORTAL_BINARY, {"--fast-hash", "--threads", "64"},
                                 directory);
            const std::string token = signIn(portal.port());
            report(
                "one connection: GET /api/employees",
                runLoad(portal.port(), {"/api/employees", token, 1, 10, std::chrono::seconds(30)}));
            report("one connection: GET /api/search",
                   runLoad(portal.port(), {"/api/search?q=%D0%B8%D0%B2%D0%B0%D0%BD&type=all", token,
                                           1, 50, std::chrono::seconds(30)}));
            std::printf("%d concurrent connections to 127.0.0.1:%d\n", kConnections, portal.port());
            report("GET /api/employees (10,000)",
                   runLoad(portal.port(),
                           {"/api/employees", token, kConnections, 500, std::chrono::seconds(60)}));
            report("GET /api/search?q=иван&type=all",
                   runLoad(portal.port(), {"/api/search?q=%D0%B8%D0%B2%D0%B0%D0%BD&type=all", token,
                                           kConnections, 5000, std::chrono::seconds(30)}));
            report("GET /api/search?q=тестовая&type=employee",
                   runLoad(portal.port(),
                           {"/api/search?q=%D1%82%D0%B5%D1%81%D1%82%D0%BE%D0%B2%D0%B0%D1%8F&type="
                            "employee",
                            token, kConnections, 5000, std::chrono::seconds(30)}));
        }
        std::filesystem::remove_all(directory);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "portal_bench: " << error.what() << "\n";
        return 1;
    }
}
