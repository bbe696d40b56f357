#include "api/portal_context.h"
#include "app/bootstrap_admin.h"
#include "app/kept_answer_warmer.h"
#include "app/migrate_command.h"
#include "app/open_storage.h"
#include "app/options.h"
#include "app/portal_server.h"
#include "demo/demo_company.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <pthread.h>
#include <sodium.h>
#include <sstream>
#include <sys/resource.h>
#include <thread>

using namespace veltan::portal;

namespace {

// How often the warmer looks for writes (one read of the change counters each time); it builds
// again once the counters have stayed the same for one look.
constexpr std::chrono::milliseconds kKeptAnswerCheckInterval{500};

// SIGINT and SIGTERM are taken by one waiting thread (blocked everywhere else), which stops
// the server; requests in flight finish and the database is checkpointed before exit.
sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// Every connection takes a descriptor; the connection caps, not the default soft limit of
// the shell, decide how many may be open.
void raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int serve(const PortalOptions& options) {
    const std::unique_ptr<StorageBackend> backend = openStorage(options);
    PortalContext context{
        backend->storage(),
        {},
        PasswordHasher(options.fastHash ? HashCost::Fast : HashCost::Interactive),
        TokenIssuer(options.accessTtlSeconds * 1000, options.refreshTtlSeconds * 1000),
        backend->images(),
        backend->files(),
        backend->loginThrottle(),
    };

    context.maxUploadBytes = options.maxBodyBytes;

    EngineTuning tuning;
    tuning.workerThreads = options.threads;
    tuning.maxBodyBytes = options.maxBodyBytes;
    tuning.maxConnections = options.maxConnections;
    tuning.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    tuning.trustedProxies = options.trustedProxies;
    tuning.headDeadline = std::chrono::milliseconds(options.headTimeoutMs);
    tuning.chunkDeadline = std::chrono::milliseconds(options.bodyTimeoutMs);
    tuning.spoolDirectory = options.dataDirectory / "incoming";
    PortalServer server(context, tuning);
    const int port = server.bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "не удалось занять адрес " << options.host << ":" << options.port << "\n";
        return 1;
    }
    const std::string hostInUrl =
        options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    context.publicUrl =
        options.publicUrl.value_or("http://" + hostInUrl + ":" + std::to_string(port));

    std::ostringstream startNotes;
    auto firstStart = backend->lockFirstStart();
    if (options.demo) {
        const DemoAccounts accounts = loadDemoAccounts(options.demoAccountsFile);
        if (!context.storage.accounts.hasAccounts()) {
            seedDemoCompany(context, accounts);
            startNotes << "демо-компания создана\n";
        }
        printDemoAccounts(accounts, startNotes);
    } else if (!context.storage.accounts.hasAccounts()) {
        createFirstAdministrator(context, options.adminEmail, startNotes);
    }
    firstStart.reset();
    auto warmer = std::make_unique<KeptAnswerWarmer>(context, kKeptAnswerCheckInterval);

    // The first line is what tests and scripts wait for to learn the port.
    std::cout << "listening on " << hostInUrl << ":" << port << std::endl;
    std::cout << startNotes.str() << std::flush;

    std::atomic<bool> finished = false;
    std::thread signalWaiter([&server, &finished] {
        const sigset_t signals = stopSignals();
        int received = 0;
        sigwait(&signals, &received);
        // A signal that comes before the server loop runs would be lost by a single stop().
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool served = server.run();
    finished = true;
    // Wake the waiter when the server ended by itself; a second signal is harmless.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    warmer.reset();
    backend->close();
    std::cout << "portal stopped" << std::endl;
    return served ? 0 : 1;
}

int runMigrate(const std::vector<std::string>& arguments) {
    std::string from;
    std::string to;
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--from") {
            from = arguments[i + 1];
        } else if (arguments[i] == "--to") {
            to = arguments[i + 1];
        } else {
            from.clear();
            break;
        }
    }
    if (from.empty() || !to.starts_with("postgres") || arguments.size() != 4) {
        std::cerr << "veltan-portal migrate --from DIR --to postgresql://…\n";
        return 2;
    }
    try {
        migrateToPostgres(from, to, std::cout);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "veltan-portal migrate: " << error.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Large request bodies (up to the body limit) are parsed and thrown away; a fixed mmap
    // threshold gives their memory back to the system at once instead of letting the
    // allocator's arenas keep it for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    raiseOpenFileLimit();
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    if (sodium_init() < 0) {
        std::cerr << "libsodium не инициализирована\n";
        return 1;
    }
    if (argc > 1 && std::string(argv[1]) == "migrate") {
        return runMigrate(std::vector<std::string>(argv + 2, argv + argc));
    }
    PortalOptions options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "veltan-portal: " << error.what() << "\n\n" << usageText();
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    try {
        return serve(options);
    } catch (const std::exception& error) {
        std::cerr << "veltan-portal: " << error.what() << "\n";
        return 1;
    }
}
