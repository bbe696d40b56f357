#pragma once

#include "DemoSignIn.h"
#include "MemoryCredentialStore.h"
#include "Notifications.h"
#include "PageNavigator.h"
#include "PersistedKeys.h"
#include "PortalAccess.h"
#include "Scheduler.h"
#include "Session.h"
#include "ShellOperations.h"
#include "SignInForm.h"
#include "TestNetwork.h"
#include "TestPortal.h"
#include "Waiting.h"

#include <QSettings>
#include <QTemporaryDir>

// The client's portal access on the real clock, without the window and its screens: settings and
// credentials of its own, a recording network, a temporary Downloads folder, shell operations
// that open nothing. Every notification is recorded as "type: message".
class PortalClient {
    // First: the access below is built from it.
    std::chrono::milliseconds m_transferTimeout;

public:
    // `transferTimeout`: how long a request may move no byte before it is given up.
    explicit PortalClient(std::chrono::milliseconds transferTimeout =
                              veltan::session::ApiTransport::defaultTransferTimeout)
        : m_transferTimeout(transferTimeout) {
        QObject::connect(&notifications, &QAbstractItemModel::rowsInserted, &owner, [this] {
            const QModelIndex newest = notifications.index(0);
            notified.append(newest.data(veltan::ui::Notifications::TypeRole).toString() +
                            QStringLiteral(": ") +
                            newest.data(veltan::ui::Notifications::MessageRole).toString());
        });
    }

    // Signs in by the form as the demo account of `role`; false when that fails.
    bool signIn(const TestPortal& portal, const QString& role) {
        return signIn(portal.address(), role);
    }
    // The same through another way to the portal (a proxy in front of it).
    bool signIn(const QString& address, const QString& role) {
        return signInAs(
            {&access.session(), &access.keys(), &access.clients(), &notifications, &navigator},
            address, role);
    }

    // Starts as if signed in to `address` (a stand-in portal that never checks tokens).
    void pretendSignedIn(const QString& address) {
        access.keys().setPortalUrl(address);
        access.session().login({QStringLiteral("u1"), QStringLiteral("p1"),
                                QStringLiteral("user@veltan.ru"), QStringLiteral("EMPLOYEE"),
                                QStringLiteral("Иван Смирнов"), QStringLiteral("a"),
                                QStringLiteral("r")});
    }

    QTemporaryDir folder;
    QObject owner;
    veltan::shell::QtScheduler scheduler;
    TestNetwork network;
    MemoryCredentialStore credentials;
    veltan::ui::Notifications notifications{&scheduler};
    veltan::shell::PageNavigator navigator{&owner};
    veltan::session::PortalAccess access{&scheduler, &notifications, &navigator, accessOptions()};
    QList<QUrl> opened;
    veltan::shell::ShellOperations shell{[this](const QUrl& address) {
                                             opened.append(address);
                                             return true;
                                         },
                                         folder.filePath(QStringLiteral("Downloads"))};
    QStringList notified;

private:
    veltan::session::PortalAccess::Options accessOptions() {
        veltan::session::PortalAccess::Options options;
        options.settings = std::make_unique<QSettings>(
            folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        options.credentials = &credentials;
        options.network = &network;
        options.followSystemNetwork = false;
        options.transferTimeout = m_transferTimeout;
        return options;
    }
};
