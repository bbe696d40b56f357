#pragma once

#include "AppFrame.h"
#include "ManualScheduler.h"
#include "MemoryCredentialStore.h"
#include "Notifications.h"
#include "PageNavigator.h"
#include "PortalAccess.h"
#include "SignInForm.h"
#include "TestNetwork.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The window frame itself, for tests: settings in a temporary folder, an in-memory credential
// store, a recording network (answering by itself when the test says how), a manual clock unless
// the real one is asked for, and shell operations that open nothing and save into a temporary
// Downloads folder. The frame's objects are the QML singletons, as in the program. Every
// notification is recorded as "type: message", so tests see those that have already timed out.
class AccessHarness {
public:
    enum class Clock { Manual, Real };

    explicit AccessHarness(Clock clock = Clock::Manual,
                           std::chrono::milliseconds transferTimeout =
                               veltan::session::ApiTransport::defaultTransferTimeout);
    ~AccessHarness();

    // Nullptr with the real clock.
    ManualScheduler* manualClock() { return m_manual; }
    TestNetwork& network() { return *m_network; }
    MemoryCredentialStore& credentials() { return *m_credentials; }
    veltan::app::AppFrame& frame() { return *m_frame; }
    veltan::ui::Notifications& notifications() { return m_frame->notifications(); }
    veltan::shell::PageNavigator& navigator() { return m_frame->navigator(); }
    veltan::session::PortalAccess& access() { return m_frame->access(); }
    // Addresses the shell was asked to open.
    const QList<QUrl>& opened() const { return m_opened; }
    const QStringList& notified() const { return m_notified; }
    veltan::session::SignInForm::Frame signInFrame();
    // Signs in without a portal, as account `id` with `role`: for tests over the test network.
    void pretendSignedIn(const QString& role, const QString& id = QStringLiteral("u1"));
    // The settings file that holds portalUrl.
    QString settingsPath() const;

    // What "Запомнить меня" left in the credential store, straight from it: the token ("" when
    // none), whichever portal it was remembered for.
    QString rememberedToken();
    // Puts a remembered sign-in into the credential store directly, as an earlier run left it.
    void remember(const QString& portalUrl, const QString& token);

private:
    QTemporaryDir m_folder;
    ManualScheduler* m_manual = nullptr;
    QObject m_owner;
    TestNetwork* m_network;
    MemoryCredentialStore* m_credentials;
    std::unique_ptr<veltan::app::AppFrame> m_frame;
    QStringList m_notified;
    QList<QUrl> m_opened;
};
