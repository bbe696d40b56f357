#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace veltan::portal {
class PortalProcess;
}

// A real veltan-portal for the client's end-to-end tests, started through the portal's own
// launcher: a free loopback port, a temporary database (gone with this object), stopped when
// this object goes. Password hashing is set to the fast kind so sign-ins in tests take no
// noticeable time.
class TestPortal {
public:
    struct Account {
        QString role;
        QString email;
        QString password;
    };
    struct Options {
        // Seed the demo company (its accounts: demoAccount()).
        bool demo = true;
        // Access token lifetime in seconds; 0 keeps the portal's default.
        int accessTtlSeconds = 0;
        QStringList extraArguments;
    };

    TestPortal();
    explicit TestPortal(Options options);
    ~TestPortal();
    TestPortal(const TestPortal&) = delete;
    TestPortal& operator=(const TestPortal&) = delete;

    // Starts the portal and waits until it listens. False, with the reason in errorString(),
    // when it did not come up.
    bool start();
    void stop();
    QString errorString() const { return m_error; }

    // "http://127.0.0.1:PORT" — what a user types as the portal address.
    QString address() const;
    int port() const;

    // The demo company's accounts (portal/demo/accounts.json): "ADMIN", "MANAGER", "EMPLOYEE".
    static Account demoAccount(const QString& role);

private:
    Options m_options;
    std::unique_ptr<veltan::portal::PortalProcess> m_process;
    QString m_error;
};
