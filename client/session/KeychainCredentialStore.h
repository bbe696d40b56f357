#pragma once

#include "CredentialStore.h"

namespace veltan::session {

// The system's credential store through QtKeychain: Secret Service on Linux, Credential Manager
// on Windows. Never falls back to a plain file.
class KeychainCredentialStore final : public CredentialStore {
    Q_OBJECT

public:
    // Entries are filed under `service` (the application identifier by default).
    explicit KeychainCredentialStore(QString service, QObject* parent = nullptr);

    void read(const QString& key, std::function<void(ReadResult)> done) override;
    void write(const QString& key, const QString& secret,
               std::function<void(Outcome)> done) override;
    void remove(const QString& key, std::function<void(Outcome)> done) override;

private:
    QString m_service;
};

} // namespace veltan::session
