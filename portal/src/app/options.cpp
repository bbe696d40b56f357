/*
 * Turns the command line into PortalOptions in a single pass from left to right, and holds the
 * help text. Each branch of parseOptions handles one option, taking its value through a small
 * lambda that also moves the position; numbers go through parseNumber with the range that option
 * allows. Any unknown word, missing value or bad value throws std::invalid_argument with a message
 * for the operator. Options not given keep the defaults of PortalOptions.
 */
#include "app/options.h"

#include "http/forwarded_client.h"

#include <charconv>
#include <stdexcept>

namespace veltan::portal {

namespace {

// Accepts a whole decimal number from min to max, both included. Comparing ptr with the end
// refuses trailing characters: "10x" parses as 10 but stops one short. from_chars skips no spaces
// and takes no leading plus, and it reports an empty text or an overflow through ec.
std::int64_t parseNumber(const std::string& text, const std::string& option, std::int64_t min,
                         std::int64_t max) {
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || value < min || value > max) {
        throw std::invalid_argument("неверное значение " + option + ": " + text);
    }
    return value;
}

// HOST:PORT, where HOST may be an IPv6 address in square brackets.
void parseListen(const std::string& text, PortalOptions& options) {
    // The last colon separates the port, since an IPv6 address has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080". A text without a colon, or with nothing before it, is
    // refused.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw std::invalid_argument("--listen ожидает АДРЕС:ПОРТ, получено: " + text);
    }
    std::string host = text.substr(0, colon);
    // Brackets are only notation, so "[::1]" is stored as "::1". The size test leaves a bare "[]"
    // as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    options.host = host;
    // Port 0 is allowed and asks for a free port. An empty port, as in "localhost:", fails in
    // parseNumber.
    options.port = static_cast<int>(parseNumber(text.substr(colon + 1), "--listen", 0, 65535));
}

} // namespace

// If an option is repeated the last value wins, except for --trusted-proxy, which collects them.
// The `migrate` form of the command is not understood here; that word would be refused as an
// unknown option.
PortalOptions parseOptions(const std::vector<std::string>& arguments) {
    PortalOptions options;
    bool haveData = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Returns the argument after the option and advances i, so the loop does not read it as an
        // option. It must be called once at most per option. The reference `option` is bound
        // before the move and still names the option in error messages.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument("у параметра " + option + " нет значения");
            }
            return arguments[++i];
        };
        if (option == "--listen") {
            parseListen(value(), options);
        } else if (option == "--data") {
            options.dataDirectory = value();
            haveData = true;
        } else if (option == "--database") {
            options.databaseUri = value();
            // Only the scheme is checked here; the rest of the URI is kept as given.
            if (!options.databaseUri.starts_with("postgresql://") &&
                !options.databaseUri.starts_with("postgres://")) {
                throw std::invalid_argument(
                    "--database ожидает адрес вида postgresql://…, получено: " +
                    options.databaseUri);
            }
        } else if (option == "--database-connections") {
            options.databaseConnections =
                static_cast<std::size_t>(parseNumber(value(), option, 1, 1000));
        } else if (option == "--public-url") {
            std::string url = value();
            // Removes all trailing slashes, so the stored base does not end in one, even if
            // several were typed.
            while (!url.empty() && url.back() == '/') {
                url.pop_back();
            }
            options.publicUrl = url;
        } else if (option == "--demo") {
            options.demo = true;
        } else if (option == "--demo-accounts") {
            options.demoAccountsFile = value();
        } else if (option == "--access-ttl") {
            // The upper limits are one year here and ten years for the refresh token, counted in
            // days of 86,400 seconds.
            options.accessTtlSeconds = parseNumber(value(), option, 1, 365LL * 24 * 3600);
        } else if (option == "--refresh-ttl") {
            options.refreshTtlSeconds = parseNumber(value(), option, 1, 3650LL * 24 * 3600);
        } else if (option == "--max-body-bytes") {
            // From 1 KiB up to 16 GiB (1LL << 34 is 17,179,869,184), which needs the 64-bit
            // literal.
            options.maxBodyBytes =
                static_cast<std::size_t>(parseNumber(value(), option, 1024, 1LL << 34));
        } else if (option == "--threads") {
            options.threads = static_cast<int>(parseNumber(value(), option, 1, 1024));
        } else if (option == "--max-connections") {
            options.maxConnections =
                static_cast<std::size_t>(parseNumber(value(), option, 1, 1'000'000));
        } else if (option == "--max-connections-per-address") {
            options.maxConnectionsPerAddress =
                static_cast<std::size_t>(parseNumber(value(), option, 1, 1'000'000));
        } else if (option == "--trusted-proxy") {
            // The canonical form is stored, not the text typed. An empty result means the value is
            // not an IP address, so a host name is refused.
            const std::string address = canonicalAddress(value());
            if (address.empty()) {
                throw std::invalid_argument("--trusted-proxy ждёт IP-адрес прокси-сервера");
            }
            options.trustedProxies.push_back(address);
        } else if (option == "--head-timeout-ms") {
            options.headTimeoutMs = parseNumber(value(), option, 10, 3'600'000);
        } else if (option == "--body-timeout-ms") {
            options.bodyTimeoutMs = parseNumber(value(), option, 10, 3'600'000);
        } else if (option == "--fast-hash") {
            options.fastHash = true;
        } else if (option == "--admin-email") {
            options.adminEmail = value();
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a wrong option later in the line still throws instead
            // of showing the help.
            options.help = true;
        } else {
            throw std::invalid_argument("неизвестный параметр: " + option);
        }
    }
    // Checked after the loop because options may come in any order; a request for help needs no
    // data folder.
    if (!haveData && !options.help) {
        throw std::invalid_argument("не указан каталог данных --data");
    }
    return options;
}

// The defaults and option names are written out by hand, so a change to PortalOptions or to a
// branch of parseOptions has to be repeated here.
std::string usageText() {
    return R"(veltan-portal --listen HOST:PORT --data DIR [options]
veltan-portal migrate --from DIR --to postgresql://…   copy a SQLite portal into an empty
                                                      PostgreSQL database

  --listen HOST:PORT      address to listen on (default 127.0.0.1:8080; port 0 picks a free one)
  --data DIR              directory for the database and uploaded files; with --database
                          only for request bodies and answers on their way
  --database URI          PostgreSQL instead of SQLite: a libpq connection URI
                          (postgresql://user@host/db); several portals may share it
  --database-connections N
                          PostgreSQL connections per portal at most (default 8)
  --public-url URL        base address for image links (default http://HOST:PORT)
  --demo                  seed the demo company into an empty database, print demo accounts
  --demo-accounts FILE    demo accounts file instead of the compiled-in portal/demo/accounts.json
  --access-ttl SECONDS    access token lifetime (default 900)
  --refresh-ttl SECONDS   refresh token lifetime (default 2592000, 30 days)
  --max-body-bytes N      largest accepted request body (default 52428800)
  --threads N             worker threads that run requests (default 64)
  --max-connections N     open connections at most (default 1000)
  --max-connections-per-address N
                          open connections from one address at most (default 64)
  --trusted-proxy ADDR    a reverse proxy (repeatable): its X-Forwarded-For / X-Real-IP name
                          the client, whose requests then count for the per-address cap and
                          the sign-in throttle; from other addresses those headers are ignored
  --head-timeout-ms MS    time for a whole request head, and for the next request on a kept
                          connection (default 10000)
  --body-timeout-ms MS    time for each piece of a body, received or sent (default 30000)
  --fast-hash             cheapest Argon2id limits, for tests only
  --admin-email EMAIL     first administrator of an empty database without --demo
                          (password from VELTAN_ADMIN_PASSWORD, else generated and printed once)
)";
}

} // namespace veltan::portal
