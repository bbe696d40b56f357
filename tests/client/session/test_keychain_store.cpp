// The system credential store through QtKeychain. Run twice by ctest: inside a private D-Bus
// session with an unlocked GNOME keyring (VELTAN_KEYRING=available), and with no reachable
// D-Bus session at all (VELTAN_KEYRING=missing), where every operation must fail cleanly.
#include "KeychainCredentialStore.h"
#include "QtPrinters.h"
#include "Waiting.h"

#include <gtest/gtest.h>
#include <optional>

using namespace veltan::session;

namespace {

const QString service = QStringLiteral("com.veltan.crm.test");
const QString key = QStringLiteral("refreshToken");
const QString token = QStringLiteral("refresh-d41d8cd98f00b204");

bool keyringExpected() {
    return qEnvironmentVariable("VELTAN_KEYRING") == QLatin1String("available");
}

CredentialStore::ReadResult readBack(KeychainCredentialStore& store) {
    std::optional<CredentialStore::ReadResult> result;
    store.read(key, [&](CredentialStore::ReadResult r) { result = r; });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(CredentialStore::ReadResult{});
}

CredentialStore::Outcome
await(const std::function<void(std::function<void(CredentialStore::Outcome)>)>& start) {
    std::optional<CredentialStore::Outcome> outcome;
    start([&](CredentialStore::Outcome o) { outcome = o; });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(CredentialStore::Outcome::Unavailable);
}

TEST(KeychainCredentialStore, StoresReadsAndRemovesTheToken) {
    if (!keyringExpected()) {
        GTEST_SKIP() << "needs the keyring session of run_in_keyring_session.sh";
    }
    KeychainCredentialStore store(service);
    EXPECT_EQ(await([&](auto done) { store.write(key, token, done); }),
              CredentialStore::Outcome::Done);
    const auto stored = readBack(store);
    EXPECT_EQ(stored.outcome, CredentialStore::Outcome::Done);
    EXPECT_EQ(stored.secret, token);

    EXPECT_EQ(await([&](auto done) { store.remove(key, done); }), CredentialStore::Outcome::Done);
    EXPECT_EQ(readBack(store).outcome, CredentialStore::Outcome::NotFound);
    // Forgetting what is not there is fine (sign-out without a remembered token).
    EXPECT_EQ(await([&](auto done) { store.remove(key, done); }), CredentialStore::Outcome::Done);
}

TEST(KeychainCredentialStore, MissingStoreFailsEveryOperationWithoutHanging) {
    if (keyringExpected()) {
        GTEST_SKIP() << "a keyring is running";
    }
    KeychainCredentialStore store(service);
    EXPECT_EQ(await([&](auto done) { store.write(key, token, done); }),
              CredentialStore::Outcome::Unavailable);
    EXPECT_EQ(readBack(store).outcome, CredentialStore::Outcome::Unavailable);
}

} // namespace
