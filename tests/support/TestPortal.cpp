/*
 * Turns the options into command-line arguments and hands them to the launcher's process object,
 * whose lifetime is that of the running portal. start() must succeed before port() and address()
 * mean anything.
 */
#include "TestPortal.h"

#include "launcher/portal_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TestPortal::TestPortal() : TestPortal(Options{}) {}

TestPortal::TestPortal(Options options) : m_options(std::move(options)) {}

// Defined here because the header only declares PortalProcess, and unique_ptr needs the full type
// to delete it.
TestPortal::~TestPortal() = default;

bool TestPortal::start() {
    std::vector<std::string> arguments{"--fast-hash"};
    if (m_options.demo) {
        arguments.emplace_back("--demo");
    }
    if (m_options.accessTtlSeconds > 0) {
        arguments.emplace_back("--access-ttl");
        arguments.push_back(std::to_string(m_options.accessTtlSeconds));
    }
    // Extra arguments come last, after those derived from the options.
    for (const QString& argument : std::as_const(m_options.extraArguments)) {
        arguments.push_back(argument.toStdString());
    }
    try {
        // The launcher reports failure by throwing, which becomes a false return and a stored
        // message.
        m_process =
            std::make_unique<veltan::portal::PortalProcess>(VELTAN_PORTAL_BINARY, arguments);
    } catch (const std::exception& error) {
        m_error = QString::fromStdString(error.what());
        return false;
    }
    return true;
}

void TestPortal::stop() {
    m_process.reset();
}

int TestPortal::port() const {
    // Without a process the port is 0, and address() ends in ":0".
    return m_process ? m_process->port() : 0;
}

QString TestPortal::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// Reads the file on each call and returns the first entry with this role. An unreadable file or
// unknown role gives an account with empty fields.
TestPortal::Account TestPortal::demoAccount(const QString& role) {
    QFile file(QStringLiteral(VELTAN_DEMO_ACCOUNTS_FILE));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).array()) {
        if (entry[QLatin1String("role")].toString() == role) {
            return {role, entry[QLatin1String("email")].toString(),
                    entry[QLatin1String("password")].toString()};
        }
    }
    return {};
}
