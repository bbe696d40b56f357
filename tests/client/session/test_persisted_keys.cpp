/*
 * Checks what is kept between runs: the portal address in a settings file and the refresh token in
 * the credential store. The harness supplies an in-memory store that can be told to be unavailable
 * or to hang, and a clock moved by hand, so time limits are tested without waiting. Writes and
 * removals report through signals, reads through a callback tied to a context object. The stored
 * token belongs to one portal address, so most tests set that address first.
 */
#include "AccessHarness.h"
#include "PersistedKeys.h"
#include "QtPrinters.h"
#include "Waiting.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veltan::session;

namespace {

const QString token = QStringLiteral("refresh-7f3a9c");

class PersistedKeysTest : public testing::Test {
protected:
    PersistedKeys& keys() { return harness.access().keys(); }

    // No value means the callback did not run in time; an empty string means it ran and had no
    // token to give. Comparing with QString() below therefore also proves that an answer came.
    std::optional<QString> read() {
        std::optional<QString> result;
        keys().readRefreshToken(&owner, [&](const QString& value) { result = value; });
        waitUntil([&] { return result.has_value(); });
        return result;
    }

    AccessHarness harness;
    QObject owner;
};

TEST_F(PersistedKeysTest, PortalAddressIsKeptAsTypedInTheSettings) {
    EXPECT_EQ(keys().portalUrl(), QString());
    // The trailing slash must survive, because the address is compared and joined as plain text
    // elsewhere.
    keys().setPortalUrl(QStringLiteral("http://portal.test/"));
    QSettings reopened(harness.settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(reopened.value(QStringLiteral("portalUrl")).toString(),
              QStringLiteral("http://portal.test/"));
}

TEST_F(PersistedKeysTest, RefreshTokenIsKeptReadAndForgottenOnlyInTheCredentialStore) {
    keys().setPortalUrl(QStringLiteral("http://portal.test"));
    // The spy has to exist before the call, or a signal sent early would be missed.
    QSignalSpy stored(&keys(), &PersistedKeys::refreshTokenStored);
    keys().storeRefreshToken(token);
    ASSERT_TRUE(stored.wait());
    EXPECT_TRUE(stored.first().first().toBool());
    EXPECT_EQ(read(), token);

    QFile settings(harness.settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // Searches the raw file, so the token would be found under whatever key it had been written.
    EXPECT_FALSE(settings.readAll().contains(token.toUtf8()));

    QSignalSpy removed(&keys(), &PersistedKeys::refreshTokenRemoved);
    keys().removeRefreshToken();
    ASSERT_TRUE(removed.wait());
    EXPECT_EQ(read(), QString());
    EXPECT_TRUE(harness.notified().isEmpty());
}

TEST_F(PersistedKeysTest, TokenIsOnlyGivenBackForThePortalItWasRememberedFor) {
    keys().setPortalUrl(QStringLiteral("http://portal.test"));
    QSignalSpy stored(&keys(), &PersistedKeys::refreshTokenStored);
    keys().storeRefreshToken(token);
    ASSERT_TRUE(stored.wait());

    // The first address differs from the remembered one by just a slash and already counts as
    // another portal.
    for (const char* other : {"http://portal.test/", "http://evil.test", ""}) {
        keys().setPortalUrl(QString::fromLatin1(other));
        EXPECT_EQ(read(), QString()) << other;
    }
    // Going back gives the token again: a read for the wrong portal withholds the entry but does
    // not delete it.
    keys().setPortalUrl(QStringLiteral("http://portal.test"));
    EXPECT_EQ(read(), token);
    // An entry that is not ours (a bare token) is never sent anywhere.
    harness.credentials().entries().insert(QStringLiteral("refreshToken"), token);
    EXPECT_EQ(read(), QString());
}

TEST_F(PersistedKeysTest, UnavailableStoreKeepsNothingAndSaysSoOnce) {
    harness.credentials().setBehaviour(MemoryCredentialStore::Behaviour::Unavailable);
    QSignalSpy stored(&keys(), &PersistedKeys::refreshTokenStored);
    keys().storeRefreshToken(token);
    ASSERT_TRUE(stored.wait());
    // The signal is sent on failure too, with false as its argument.
    EXPECT_FALSE(stored.first().first().toBool());
    EXPECT_EQ(harness.notified(),
              QStringList{QStringLiteral(
                  "error: Не удалось запомнить вход: хранилище паролей системы недоступно")});
    EXPECT_TRUE(harness.credentials().entries().isEmpty());
    EXPECT_EQ(read(), QString());
    // The read above failed as well but added no message; just the failed write is reported.
    EXPECT_EQ(harness.notified().size(), 1);
}

TEST_F(PersistedKeysTest, HangingStoreReadGivesNothingOnceTheTimeLimitPasses) {
    keys().setPortalUrl(QStringLiteral("http://portal.test"));
    // A token for the right portal is present, so the empty result below can come from the time
    // limit alone.
    harness.remember(QStringLiteral("http://portal.test"), token);
    harness.credentials().setBehaviour(MemoryCredentialStore::Behaviour::Hanging);
    std::optional<QString> result;
    keys().readRefreshToken(&owner, [&](const QString& value) { result = value; });

    // One millisecond short of the limit nothing may be reported; the further 1 reaches it
    // exactly, and the result is there without running events.
    harness.manualClock()->advance(PersistedKeys::readTimeoutMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    harness.manualClock()->advance(1);
    EXPECT_EQ(result, QString());
}

TEST_F(PersistedKeysTest, ReadAnswersNobodyWhoseContextIsGone) {
    keys().setPortalUrl(QStringLiteral("http://portal.test"));
    harness.remember(QStringLiteral("http://portal.test"), token);
    bool called = false;
    {
        // Lives just until the end of this block, so it is destroyed before the event loop could
        // deliver the read.
        QObject page;
        keys().readRefreshToken(&page, [&](const QString&) { called = true; });
    }
    QCoreApplication::processEvents();
    // After the store's own answer, the time limit gets its chance as well; neither may call back
    // into a page that is gone.
    harness.manualClock()->advance(PersistedKeys::readTimeoutMs);
    EXPECT_FALSE(called);
}

} // namespace
