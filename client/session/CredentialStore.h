#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace veltan::session {

// The system's protected per-user store of secrets, seen through the few operations we need.
// Every operation completes later on the event thread, exactly once, unless the store hangs —
// callers that cannot wait forever put their own time limit on top (PersistedKeys does).
class CredentialStore : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Done,        // read: found; write and remove: done (removing a missing entry counts)
        NotFound,    // read only: nothing stored under the key
        Unavailable, // no store, locked, refused by the user or the system
    };
    struct ReadResult {
        Outcome outcome = Outcome::Unavailable;
        QString secret;
    };

    using QObject::QObject;

    virtual void read(const QString& key, std::function<void(ReadResult)> done) = 0;
    virtual void write(const QString& key, const QString& secret,
                       std::function<void(Outcome)> done) = 0;
    virtual void remove(const QString& key, std::function<void(Outcome)> done) = 0;
};

} // namespace veltan::session
