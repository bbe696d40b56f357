#pragma once

#include "MemoryCredentialStore.h"
#include "Notifications.h"
#include "PageNavigator.h"
#include "PortalAccess.h"
#include "Scheduler.h"
#include "SignInForm.h"
#include "TestNetwork.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Portal access as the window frame wires it, for tests: settings in a temporary folder, an
// in-memory credential store, a recording network (answering by itself when the test says how),
// the notification model and the page navigator. Every notification is recorded as
// "type: message", so tests see those that have already timed out too.
class AccessHarness {
public:
    enum class Clock { Manual, Real };

    explicit AccessHarness(Clock clock = Clock::Manual, std::chrono::milliseconds transferTimeout =
                                                            ApiTransport::defaultTransferTimeout);
    ~AccessHarness();

    // Nullptr with the real clock.
    ManualScheduler* manualClock() { return m_manual; }
    TestNetwork& network() { return *m_network; }
    MemoryCredentialStore& credentials() { return *m_credentials; }
    Notifications& notifications() { return *m_notifications; }
    PageNavigator& navigator() { return *m_navigator; }
    PortalAccess& access() { return *m_access; }
    const QStringList& notified() const { return m_notified; }
    SignInForm::Frame signInFrame();
    // The settings file that holds portalUrl.
    QString settingsPath() const;

    // What "Запомнить меня" left in the credential store, straight from it: the token ("" when
    // none), whichever portal it was remembered for.
    QString rememberedToken();
    // Puts a remembered sign-in into the credential store directly, as an earlier run left it.
    void remember(const QString& portalUrl, const QString& token);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Scheduler> m_clock;
    ManualScheduler* m_manual = nullptr;
    TestNetwork* m_network;
    MemoryCredentialStore* m_credentials;
    Notifications* m_notifications;
    PageNavigator* m_navigator;
    PortalAccess* m_access;
    QStringList m_notified;
    QObject m_owner;
};
