// Measures the reference portal under load: 10,000 employees and 1,000 news items seeded, then
// from 50 concurrent loopback connections, each route next to nginx handing out the very same
// answer bytes as a static pre-compressed file (gzip_static), the fastest this machine copies
// them: GET /api/employees, /api/news and /api/main as the desktop client asks (gzip), a 304
// revalidation of the employee list, and /api/search (portal only); requests a second, p50/p99,
// the ratio portal / nginx and the portals' resident memory at its highest during each run.
// Then a 16 MiB download from 10 connections. Only 127.0.0.1 is contacted, and every run is
// bounded in requests and time (`bench_portal SECONDS` bounds each run more).
// VELTAN_PORTAL_BINARY in the environment names another portal binary to measure. Run under
// tests/portal/with_postgresql.sh, the same figures follow for PostgreSQL (the seeded portal moved
// there with `veltan-portal migrate`) with one instance, with it behind nginx, and with two
// instances behind nginx.
#include "bench_seed.h"
#include "launcher/nginx_process.h"
#include "launcher/portal_process.h"
#include "load_generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <iostream>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <thread>
#include <tuple>

using namespace veltan::portal;
using namespace veltan::portal::bench;

namespace {

constexpr int kEmployees = 10'000;
constexpr int kNews = 1'000;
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
LoadResult measure(const Target& target, LoadPlan plan, long* peakOut = nullptr) {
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
    if (peakOut != nullptr) {
        *peakOut = peakKiB;
    }
    return result;
}

void printRun(const std::string& name, const LoadResult& result, long peakKiB) {
    std::printf("%-42s %6d req %4d failed %8.1f req/s  p50 %7.2f ms  p99 %7.2f ms"
                "  first byte p50 %7.2f ms  %8zu B/answer  RSS peak %6.1f MiB\n",
                name.c_str(), result.requests, result.failures, result.requests / result.seconds,
                result.p50Ms, result.p99Ms, result.firstByteP50Ms, result.answerBytes,
                peakKiB / 1024.0);
}

void measure(const Target& target, const std::string& name, LoadPlan plan) {
    long peak = 0;
    const LoadResult result = measure(target, std::move(plan), &peak);
    printRun(name, result, peak);
}

// The same load on the portal and on nginx serving the portal's bytes; one line each, with
// the portal's share of nginx's rate.
void compare(const Target& portal, int staticPort, const std::string& name, LoadPlan plan,
             LoadPlan staticPlan) {
    long peak = 0;
    const LoadResult mine = measure(portal, plan, &peak);
    const LoadResult fastest = measure(Target{staticPort, {}}, staticPlan);
    const double mineRate = mine.requests / mine.seconds;
    const double fastestRate = fastest.requests / fastest.seconds;
    std::printf("%-34s portal %8.1f req/s p50 %7.2f p99 %7.2f ms (%d failed) | nginx %8.1f req/s"
                " p50 %7.2f p99 %7.2f ms (%d failed) | portal/nginx %.2f | RSS peak %.1f MiB\n",
                name.c_str(), mineRate, mine.p50Ms, mine.p99Ms, mine.failures, fastestRate,
                fastest.p50Ms, fastest.p99Ms, fastest.failures, mineRate / fastestRate,
                peak / 1024.0);
}

// An answer of the portal as the desktop client asks for it (gzip) and as sent to those that do
// not, written where nginx serves it: `root/api/NAME` and `root/api/NAME.gz`.
void copyAnswer(int port, const std::string& token, const std::filesystem::path& root,
                const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    client.set_decompress(false);
    const auto plain = client.Get(path, {{"Authorization", "Bearer " + token}});
    const auto packed =
        client.Get(path, {{"Authorization", "Bearer " + token}, {"Accept-Encoding", "gzip"}});
    if (!plain || plain->status != 200 || !packed || packed->status != 200) {
        throw std::runtime_error("bench cannot read " + path);
    }
    std::filesystem::create_directories((root / path.substr(1)).parent_path());
    std::ofstream(root / path.substr(1), std::ios::binary) << plain->body;
    std::ofstream(root / (path.substr(1) + ".gz"), std::ios::binary)
        << (packed->get_header_value("Content-Encoding") == "gzip" ? packed->body : plain->body);
}

std::string entityTag(int port, const std::string& token, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    client.set_decompress(false);
    const auto answer =
        client.Get(path, {{"Authorization", "Bearer " + token}, {"Accept-Encoding", "gzip"}});
    if (!answer || !answer->has_header("ETag")) {
        throw std::runtime_error("no ETag for " + path);
    }
    return answer->get_header_value("ETag");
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

void measureAll(const Target& target, const std::filesystem::path& folder,
                const std::string& title) {
    std::printf("\n== %s\n", title.c_str());
    const std::string token = signIn(target.port);
    const std::string search = "/api/search?q=%D0%B8%D0%B2%D0%B0%D0%BD&type=all";
    const std::filesystem::path root = folder / "static";
    for (const char* path : {"/api/employees", "/api/news", "/api/main"}) {
        copyAnswer(target.port, token, root, path);
    }
    NginxProcess fastest(folder / "nginx-static", NginxProcess::StaticFiles{root});
    const std::vector<std::pair<std::string, std::string>> gzip{{"Accept-Encoding", "gzip"}};
    measure(target, "one connection: GET /api/employees (gzip)",
            {"/api/employees", token, 1, 20, std::chrono::seconds(30), gzip});
    std::printf("%d concurrent connections, as the desktop client asks (gzip)\n", kConnections);
    for (const auto& [path, name, count] :
         {std::tuple{"/api/employees", "GET /api/employees (10,000)", 3000},
          std::tuple{"/api/news", "GET /api/news (1,000)", 20000},
          std::tuple{"/api/main", "GET /api/main", 50000}}) {
        const LoadPlan plan{path, token, kConnections, count, std::chrono::seconds(20), gzip};
        compare(target, fastest.port(), name, plan, plan);
    }
    {
        auto revalidate = [&](int port) {
            return LoadPlan{"/api/employees",
                            token,
                            kConnections,
                            100000,
                            std::chrono::seconds(10),
                            {{"Accept-Encoding", "gzip"},
                             {"If-None-Match", entityTag(port, token, "/api/employees")}},
                            304};
        };
        compare(target, fastest.port(), "304 GET /api/employees", revalidate(target.port),
                revalidate(fastest.port()));
    }
    measure(target, "GET /api/search?q=иван&type=all",
            {search, token, kConnections, 20000, std::chrono::seconds(20), gzip});
    measure(target, "GET /api/employees (10,000), no gzip",
            {"/api/employees", token, kConnections, 2000, std::chrono::seconds(20)});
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
        seedCompany(directory, kEmployees, kNews, kAdminEmail, kAdminPassword);
        std::printf(
            "seeded %d employees and %d news in %.1f s\n", kEmployees, kNews,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - seedStart).count());
        {
            PortalProcess portal(portalBinary(), {"--fast-hash", "--threads", "64"}, directory);
            measureAll({portal.port(), {&portal}}, directory / "run-sqlite",
                       "SQLite, one instance");
        }
        const std::string database = freshPostgresDatabase();
        if (!database.empty()) {
            const std::string command = portalBinary().string() + " migrate --from '" +
                                        directory.string() + "' --to '" + database +
                                        "' > /dev/null";
            if (std::system(command.c_str()) != 0) {
                throw std::runtime_error("cannot move the bench portal to PostgreSQL");
            }
            // As the instances of a deployment are started (veltan-portal@.service): nginx in
            // front of them is a trusted proxy, so its connections count per real client.
            const std::vector<std::string> options{"--fast-hash", "--threads", "64",
                                                   "--database",  database,    "--trusted-proxy",
                                                   "127.0.0.1"};
            PortalProcess first(portalBinary(), options, directory / "first");
            measureAll({first.port(), {&first}}, directory / "run-pg1", "PostgreSQL, one instance");
            {
                // What two instances behind nginx are measured against: nginx's own copy counts
                // on both sides.
                NginxProcess nginx(directory / "nginx-one", {first.port()},
                                   VELTAN_DEPLOY_DIRECTORY "/veltan-proxy.conf");
                measureAll({nginx.port(), {&first}}, directory / "run-pg1-nginx",
                           "PostgreSQL, one instance behind nginx");
            }
            PortalProcess second(portalBinary(), options, directory / "second");
            NginxProcess nginx(directory / "nginx", {first.port(), second.port()},
                               VELTAN_DEPLOY_DIRECTORY "/veltan-proxy.conf");
            measureAll({nginx.port(), {&first, &second}}, directory / "run-pg2",
                       "PostgreSQL, two instances behind nginx");
        } else {
            std::printf("\n(PostgreSQL figures: run under tests/portal/with_postgresql.sh)\n");
        }
        std::filesystem::remove_all(directory);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "bench_portal: " << error.what() << "\n";
        return 1;
    }
}
