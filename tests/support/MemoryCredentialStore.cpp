/*
 * Keeps secrets in a hash and passes each operation through answerLater(), which either postpones
 * it to the event loop or drops it.
 */
#include "MemoryCredentialStore.h"

#include <QTimer>

void MemoryCredentialStore::answerLater(std::function<void()> answer) {
    // The callback is discarded, so a later change of behaviour does not revive it.
    if (m_behaviour == Behaviour::Hanging) {
        return;
    }
    // Even a zero delay lets the caller return before its callback runs, and destroying the store
    // cancels it.
    QTimer::singleShot(0, this, std::move(answer));
}

void MemoryCredentialStore::read(const QString& key, std::function<void(ReadResult)> done) {
    answerLater([this, key, done = std::move(done)] {
        // Checked when the answer runs, so a switch to Unavailable also affects calls already
        // made.
        if (m_behaviour == Behaviour::Unavailable) {
            done({Outcome::Unavailable, {}});
        } else if (!m_entries.contains(key)) {
            done({Outcome::NotFound, {}});
        } else {
            done({Outcome::Done, m_entries.value(key)});
        }
    });
}

void MemoryCredentialStore::write(const QString& key, const QString& secret,
                                  std::function<void(Outcome)> done) {
    answerLater([this, key, secret, done = std::move(done)] {
        if (m_behaviour == Behaviour::Unavailable) {
            done(Outcome::Unavailable);
            return;
        }
        m_entries.insert(key, secret);
        done(Outcome::Done);
    });
}

void MemoryCredentialStore::remove(const QString& key, std::function<void(Outcome)> done) {
    answerLater([this, key, done = std::move(done)] {
        if (m_behaviour == Behaviour::Unavailable) {
            done(Outcome::Unavailable);
            return;
        }
        // Removing an absent key also reports Done.
        m_entries.remove(key);
        done(Outcome::Done);
    });
}
