/*
 * Launches portal processes for the contract tests and supplies the helpers that talk to the
 * shared one. The first use of demoPortal, directly or through api, starts that process, and a
 * function-local static keeps it until exit. Sign-ins take their credentials from the accounts
 * file, tokenOf keeps one token per role, and departmentNamed and createEmployee act with the
 * administrator's token. Tests share one set of data, so names and e-mails are built from counters
 * that run for the whole process.
 */
#include "demo_portal.h"

#include "demo/png_writer.h"
#include "test_database.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace veltan::portal::testing {

std::unique_ptr<PortalProcess> startPortal(const std::vector<std::string>& arguments,
                                           std::filesystem::path dataDirectory) {
    std::vector<std::string> all = arguments;
    // Worked out before dataDirectory is moved into the process below; after that the folder is
    // read back from the portal.
    const std::vector<std::string> storage = storageArguments(dataDirectory);
    all.insert(all.end(), storage.begin(), storage.end());
    auto portal =
        std::make_unique<PortalProcess>(VELTAN_PORTAL_BINARY, all, std::move(dataDirectory));
    if (!storage.empty()) {
        // Remembered under the folder the portal got, so tests can look into its database.
        useDatabase(portal->dataDirectory(), storage.back());
    }
    return portal;
}

bool outputShows(PortalProcess& portal, const std::string& text) {
    // 100 looks with 50 ms between them give about 5 seconds; looking before sleeping lets text
    // that is already there return at once.
    for (int i = 0; i < 100; ++i) {
        if (portal.output().find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

namespace {

// With VELTAN_TEST_MIGRATED set next to a cluster, the shared demo portal is one moved from
// SQLite: the demo company is seeded on SQLite, copied with `veltan-portal migrate`, and the
// whole suite then runs on the copy.
std::unique_ptr<PortalProcess> startDemoPortal() {
    if (!testingPostgres() || std::getenv("VELTAN_TEST_MIGRATED") == nullptr) {
        return startPortal({"--demo", "--fast-hash"});
    }
    const auto folder =
        std::filesystem::temp_directory_path() / ("veltan-migrated-" + std::to_string(::getpid()));
    // Process ids are reused, so an earlier run may have left data under the same name.
    std::filesystem::remove_all(folder);
    // Gone at exit, after the portal that works in it (made before it, so ended after it).
    static const struct RemovedAtExit {
        std::filesystem::path path;
        ~RemovedAtExit() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removed{folder};
    // Started without storage arguments, unlike startPortal, so the seed lands in this folder, and
    // stopped before the migration reads it.
    PortalProcess(VELTAN_PORTAL_BINARY, {"--demo", "--fast-hash"}, folder).stop();
    const std::string uri = freshDatabaseUri();
    const std::string command = std::string(VELTAN_PORTAL_BINARY) + " migrate --from '" +
                                folder.string() + "' --to '" + uri + "' > /dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("the demo portal could not be moved to PostgreSQL");
    }
    // Registers the copy under the folder before startPortal asks storageArguments about that same
    // folder.
    useDatabase(folder, uri);
    return startPortal({"--demo", "--fast-hash"}, folder);
}

} // namespace

PortalProcess& demoPortal() {
    // If the start throws, the static stays uninitialised and the next call tries again.
    static const std::unique_ptr<PortalProcess> portal = startDemoPortal();
    return *portal;
}

ApiClient& api() {
    // The portal is started inside this initialiser, so it is complete before the client and
    // outlives it at exit.
    static ApiClient client(demoPortal().port());
    return client;
}

DemoLogin demoLogin(const std::string& role) {
    std::ifstream in(VELTAN_DEMO_ACCOUNTS_FILE);
    for (const auto& account : nlohmann::json::parse(in)) {
        if (account["role"] == role) {
            return DemoLogin{account["email"], account["password"]};
        }
    }
    throw std::invalid_argument("no demo account for " + role);
}

SignIn signInAs(const std::string& role) {
    return signInAs(role, api());
}

SignIn signInAs(const std::string& role, ApiClient& client) {
    const DemoLogin login = demoLogin(role);
    return client.signIn(login.email, login.password);
}

const std::string& tokenOf(const std::string& role) {
    static std::map<std::string, std::string> tokens;
    auto found = tokens.find(role);
    if (found == tokens.end()) {
        // Map nodes do not move, so references handed out earlier survive later insertions.
        found = tokens.emplace(role, signInAs(role).accessToken).first;
    }
    return found->second;
}

nlohmann::json departmentNamed(const std::string& name) {
    for (const auto& department : api().get("/api/departments", tokenOf("ADMIN")).json()) {
        if (department["name"] == name) {
            return department;
        }
    }
    // A caller that turns ["id"] of this null into a string gets an exception from nlohmann, so a
    // missing department stops its test.
    return nullptr;
}

std::string tinyPng() {
    return demoPicturePng(8, 8, 1);
}

std::string uniqueSuffix() {
    static std::atomic<int> counter = 0;
    const char* letters = "абвгдежзиклмнопрстуфхцчшэюя";
    // Cyrillic letters only, so the suffix is valid inside names as well as in e-mails' digits.
    const int value = ++counter;
    std::string suffix;
    // Writes the counter in base 27, lowest digit first, at two UTF-8 bytes per letter: 1 gives
    // "б", 27 gives "аб", 28 gives "бб".
    for (int rest = value; rest > 0; rest /= 27) {
        suffix += std::string(letters + (rest % 27) * 2, 2);
    }
    return suffix;
}

nlohmann::json createEmployee(const std::string& role, const std::string& password,
                              const std::string& departmentId) {
    static std::atomic<int> counter = 0;
    const int number = ++counter;
    nlohmann::json body{{"name", "Тест"},
                        {"surname", "Сотрудник" + uniqueSuffix()},
                        {"email", "test" + std::to_string(number) + "." +
                                      std::to_string(demoPortal().port()) + "@example.com"},
                        {"position", "Тестировщик"},
                        {"role", role},
                        {"password", password}};
    if (!departmentId.empty()) {
        body["departmentId"] = departmentId;
    }
    const Answer answer = api().post("/api/employees", body, tokenOf("ADMIN"));
    // Throwing ends the calling test here instead of letting it go on with an error body.
    if (answer.status != 201) {
        throw std::runtime_error("cannot create an employee: " + answer.body);
    }
    return answer.json();
}

} // namespace veltan::portal::testing
