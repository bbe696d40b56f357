// Measures the reference portal under load: 10,000 employees seeded, then GET /api/employees,
// GET /api/search and GET /api/main from 50 concurrent loopback connections, with the portals'
// resident memory at its highest during each run, then a 16 MiB download from 10 connections
// (time to its first byte too). Only 127.0.0.1 is contacted, and every run is bounded in
// requests and time (`portal_bench SECONDS` bounds each run more). VELTAN_PORTAL_BINARY in the
// environment names another portal binary to measure (an older build, for a before/after
// comparison). Run under tests/portal/with_postgresql.sh, the same figures follow for PostgreSQL
// (the seeded portal moved there with `veltan-portal migrate`) with one instance, and with two
// instances behind nginx.
#include "bench_seed.h"
#include "launcher/nginx_process.h"
#include "launcher/portal_process.h"
#include "load_generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <iostream>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <thread>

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

// What the load is sent to: a port, and the portals behind it whose memory counts.
struct Target {
    int port;
    std::vector<PortalProcess*> portals;

    long residentKiB() const {
        long total = 0;
        for (const PortalProcess* portal : portals) {
            total += portal->residentKiB();
        }
        return total;
    }
};

// Each run's time at most, when given on the command line (a short run on a busy machine).
std::chrono::seconds runCap{0};

// Runs the load while sampling the portals' resident memory every 50 ms.
void measure(const Target& target, const std::string& name, LoadPlan plan) {
    if (runCap.count() > 0) {
        plan.maxDuration = std::min(plan.maxDuration, runCap);
    }
    std::atomic<bool> running = true;
    std::atomic<long> peakKiB = target.residentKiB();
    std::thread sampler([&] {
        while (running) {
            peakKiB = std::max(peakKiB.load(), target.residentKiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const LoadResult result = runLoad(target.port, plan);
    running = false;
    sampler.join();
    std::printf("%-42s %6d req %4d failed %8.1f req/s  p50 %7.2f ms  p99 %7.2f ms"
                "  first byte p50 %7.2f ms  %8zu B/answer  RSS peak %6.1f MiB\n",
                name.c_str(), result.requests, result.failures, result.requests / result.seconds,
                result.p50Ms, result.p99Ms, result.firstByteP50Ms, result.answerBytes,
                peakKiB / 1024.0);
}

// A file of 16 MiB uploaded through the portal; answers its id.
std::string uploadFile(int port, const std::string& token) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    const httplib::MultipartFormDataItems parts{
        {"files", std::string(16 * 1024 * 1024, 'b'), "bench.bin", "application/octet-stream"}};
    const auto answer =
        client.Post("/api/files/upload", {{"Authorization", "Bearer " + token}}, parts);
    if (!answer || answer->status != 201) {
        throw std::runtime_error("bench upload failed");
    }
    return nlohmann::json::parse(answer->body)[0]["id"];
}

std::filesystem::path portalBinary() {
    const char* chosen = std::getenv("VELTAN_PORTAL_BINARY");
    return chosen != nullptr && *chosen != '\0' ? chosen : VELTAN_PORTAL_BINARY;
}

void measureAll(const Target& target, const std::string& title) {
    std::printf("\n== %s\n", title.c_str());
    const std::string token = signIn(target.port);
    const std::string search = "/api/search?q=%D0%B8%D0%B2%D0%B0%D0%BD&type=all";
    measure(target, "one connection: GET /api/employees",
            {"/api/employees", token, 1, 10, std::chrono::seconds(30)});
    measure(target, "one connection: GET /api/search",
            {search, token, 1, 50, std::chrono::seconds(30)});
    std::printf("%d concurrent connections to 127.0.0.1:%d\n", kConnections, target.port);
    measure(target, "GET /api/employees (10,000)",
            {"/api/employees", token, kConnections, 500, std::chrono::seconds(60)});
    measure(target, "GET /api/search?q=иван&type=all",
            {search, token, kConnections, 5000, std::chrono::seconds(30)});
    measure(target, "GET /api/search?q=тестовая&type=employee",
            {"/api/search?q=%D1%82%D0%B5%D1%81%D1%82%D0%BE%D0%B2%D0%B0%D1%8F&type=employee", token,
             kConnections, 5000, std::chrono::seconds(30)});
    measure(target, "GET /api/main",
            {"/api/main", token, kConnections, 5000, std::chrono::seconds(30)});
    const std::string download = "/api/files/download/" + uploadFile(target.port, token);
    measure(target, "GET /api/files/download (16 MiB), 10 conns",
            {download, token, 10, 200, std::chrono::seconds(30)});
    std::printf("portal RSS after the runs: %.1f MiB\n", target.residentKiB() / 1024.0);
}

// A new database in the cluster that tests/portal/with_postgresql.sh started, if any.
std::string freshPostgresDatabase() {
    const char* folder = std::getenv("VELTAN_TEST_POSTGRES_HOST");
    if (folder == nullptr || *folder == '\0') {
        return {};
    }
    PGconn* admin =
        PQconnectdb(("postgresql://veltan@/postgres?host=" + std::string(folder)).c_str());
    PQclear(PQexec(admin, "DROP DATABASE IF EXISTS portal_bench"));
    PGresult* created = PQexec(admin, "CREATE DATABASE portal_bench");
    const bool ok = PQresultStatus(created) == PGRES_COMMAND_OK;
    PQclear(created);
    PQfinish(admin);
    if (!ok) {
        throw std::runtime_error("cannot create the bench database");
    }
    return "postgresql://veltan@/portal_bench?host=" + std::string(folder);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        runCap = std::chrono::seconds(std::atoi(argv[1]));
    }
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
            PortalProcess portal(portalBinary(), {"--fast-hash", "--threads", "64"}, directory);
            measureAll({portal.port(), {&portal}}, "SQLite, one instance");
        }
        const std::string database = freshPostgresDatabase();
        if (!database.empty()) {
            const std::string command = portalBinary().string() + " migrate --from '" +
                                        directory.string() + "' --to '" + database +
                                        "' > /dev/null";
            if (std::system(command.c_str()) != 0) {
                throw std::runtime_error("cannot move the bench portal to PostgreSQL");
            }
            const std::vector<std::string> options{"--fast-hash", "--threads", "64", "--database",
                                                   database};
            PortalProcess first(portalBinary(), options, directory / "first");
            measureAll({first.port(), {&first}}, "PostgreSQL, one instance");
            PortalProcess second(portalBinary(), options, directory / "second");
            NginxProcess nginx(directory / "nginx", {first.port(), second.port()},
                               VELTAN_DEPLOY_DIRECTORY "/veltan-proxy.conf");
            measureAll({nginx.port(), {&first, &second}}, "PostgreSQL, two instances behind nginx");
        } else {
            std::printf("\n(PostgreSQL figures: run under tests/portal/with_postgresql.sh)\n");
        }
        std::filesystem::remove_all(directory);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "portal_bench: " << error.what() << "\n";
        return 1;
    }
}
