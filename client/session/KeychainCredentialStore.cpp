/*
 * Runs each read, write or removal as its own QtKeychain job and translates the job's error into
 * the store's outcome. The three operations share one path: prepare a job, connect its finished
 * signal, start it. Jobs are children of the store, so destroying the store drops pending
 * operations and their callbacks do not run.
 */
#include "KeychainCredentialStore.h"

#include "AccessLog.h"

#include <qt6keychain/keychain.h>

namespace veltan::session {

namespace {

template <typename JobType>
JobType* prepare(const QString& service, const QString& key, QObject* parent) {
    auto* job = new JobType(service, parent);
    // The job frees itself after it has finished, so nobody else may delete it or keep the pointer
    // beyond the finished handler.
    job->setAutoDelete(true);
    // Without a usable secure store the job must fail and be reported as Unavailable, rather than
    // write the secret unencrypted.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// The store's own error text never holds the secret; it helps telling "locked" from "missing".
void logFailure(const char* operation, QKeychain::Job* job) {
    qCInfo(accessLog).nospace() << "credential store " << operation << " failed (" << job->error()
                                << "): " << job->errorString();
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, QObject* parent)
    : CredentialStore(parent), m_service(std::move(service)) {}

void KeychainCredentialStore::read(const QString& key, std::function<void(ReadResult)> done) {
    auto* job = prepare<QKeychain::ReadPasswordJob>(m_service, key, this);
    // Connected before start() so that the result cannot be missed. The store is the context
    // object, which ties the handler to its lifetime.
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        switch (job->error()) {
        case QKeychain::NoError:
            done({Outcome::Done, job->textData()});
            return;
        // Kept apart from the failures and not logged: a missing entry is an ordinary answer, for
        // example before anything was saved, while Unavailable says nothing about whether an entry
        // exists.
        case QKeychain::EntryNotFound:
            done({Outcome::NotFound, {}});
            return;
        default:
            logFailure("read", job);
            done({Outcome::Unavailable, {}});
        }
    });
    job->start();
}

void KeychainCredentialStore::write(const QString& key, const QString& secret,
                                    std::function<void(Outcome)> done) {
    auto* job = prepare<QKeychain::WritePasswordJob>(m_service, key, this);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        if (job->error() != QKeychain::NoError) {
            logFailure("write", job);
            done(Outcome::Unavailable);
            return;
        }
        done(Outcome::Done);
    });
    job->start();
}

void KeychainCredentialStore::remove(const QString& key, std::function<void(Outcome)> done) {
    auto* job = prepare<QKeychain::DeletePasswordJob>(m_service, key, this);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        const auto error = job->error();
        // Removal aims at the entry being gone, so a missing one counts as Done and removing the
        // same key twice succeeds both times.
        if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
            logFailure("remove", job);
            done(Outcome::Unavailable);
            return;
        }
        done(Outcome::Done);
    });
    job->start();
}

} // namespace veltan::session
