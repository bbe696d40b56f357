#pragma once

#include "CredentialStore.h"

#include <QHash>

// A credential store in memory, answering asynchronously like the real one; it can also act as
// an unavailable store or one that never answers.
class MemoryCredentialStore final : public veltan::session::CredentialStore {
    Q_OBJECT

public:
    enum class Behaviour { Working, Unavailable, Hanging };

    using veltan::session::CredentialStore::CredentialStore;

    void setBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }
    // Direct access to what is stored, bypassing the behaviour.
    QHash<QString, QString>& entries() { return m_entries; }

    void read(const QString& key, std::function<void(ReadResult)> done) override;
    void write(const QString& key, const QString& secret,
               std::function<void(Outcome)> done) override;
    void remove(const QString& key, std::function<void(Outcome)> done) override;

private:
    void answerLater(std::function<void()> answer);

    Behaviour m_behaviour = Behaviour::Working;
    QHash<QString, QString> m_entries;
};
