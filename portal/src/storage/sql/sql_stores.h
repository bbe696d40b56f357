/*
 * Declares the SQL versions of the storage interfaces, one class for each area of data. Each
 * object holds nothing but a reference to a Database, so it keeps no state between calls, and the
 * database must outlive it. Several stores can share one database, and the change tracker then
 * reports the version of that same database.
 */
#pragma once

#include "storage/sql/sql_database.h"
#include "storage/storage.h"

namespace veltan::portal::sql {

class SqlAccountStore final : public AccountStore {
public:
    explicit SqlAccountStore(Database& database) : db_(database) {}
    bool hasAccounts() override;
    Id createAccount(const std::string& email, const std::string& passwordHash,
                     const std::string& role, Millis createdAt) override;
    std::optional<Credentials> findCredentials(const std::string& email) override;
    std::optional<std::string> passwordHash(const Id& accountId) override;
    bool setPasswordHash(const Id& accountId, const std::string& passwordHash) override;
    std::optional<Person> findPerson(const Id& accountId) override;

private:
    Database& db_;
};

// Receives tokens only as digests and finds a session by comparing digests. Opening a session for
// an account id that does not parse throws UnknownAccount, while addTokens and closeSessions
// ignore an id that does not parse.
class SqlSessionStore final : public SessionStore {
public:
    explicit SqlSessionStore(Database& database) : db_(database) {}
    Id openSession(const Id& accountId, const TokenDigests& tokens, Millis now) override;
    // Trims the session after adding the pair: the four access tokens that expire last stay, and
    // so do the four such refresh tokens plus the one that expires first. With six refresh tokens
    // numbered by expiry, 1 and 3 to 6 stay and 2 goes.
    void addTokens(const Id& sessionId, const TokenDigests& tokens) override;
    // A token counts only while its expiry is later than now; at the exact moment of expiry it is
    // already refused.
    std::optional<SessionOwner> findByAccessToken(const std::string& digest, Millis now) override;
    std::optional<SessionOwner> findByRefreshToken(const std::string& digest, Millis now) override;
    // Ends the sessions of the account except keep. An absent or unparsable keep becomes id 0,
    // which spares none of them.
    void closeSessions(const Id& accountId, const std::optional<Id>& keep) override;
    // Deletes expired tokens first, because a session is ended once it has no refresh token left.
    // The Sessions area is marked only when such a session was found.
    void purgeExpired(Millis now) override;

private:
    Database& db_;
};

// The ids taken here are profile ids, not account ids; the account is found through the profile.
class SqlEmployeeStore final : public EmployeeStore {
public:
    explicit SqlEmployeeStore(Database& database) : db_(database) {}
    std::vector<EmployeeRecord> listEmployees() override;
    std::optional<EmployeeRecord> findEmployee(const Id& profileId) override;
    // Throws StorageConflict when the email is taken or the department is unknown, as
    // updateEmployee does for an existing employee.
    EmployeeRecord createEmployee(const NewEmployee& employee) override;
    std::optional<EmployeeRecord> updateEmployee(const Id& profileId,
                                                 const EmployeeFields& fields) override;
    bool deleteEmployee(const Id& profileId) override;

private:
    Database& db_;
};

class SqlDepartmentStore final : public DepartmentStore {
public:
    explicit SqlDepartmentStore(Database& database) : db_(database) {}
    std::vector<DepartmentRecord> listDepartments() override;
    std::optional<DepartmentRecord> findDepartment(const Id& id) override;
    std::vector<DepartmentSummary> departmentsLedBy(const Id& accountId) override;
    DepartmentRecord createDepartment(const DepartmentFields& fields, Millis now) override;
    std::optional<DepartmentRecord> updateDepartment(const Id& id,
                                                     const DepartmentFields& fields) override;
    bool deleteDepartment(const Id& id) override;

private:
    Database& db_;
};

// The kind acts as part of the key: an id is found, changed or deleted only under the kind it was
// stored with.
class SqlPublicationStore final : public PublicationStore {
public:
    explicit SqlPublicationStore(Database& database) : db_(database) {}
    std::vector<PublicationRecord> listPublications(PublicationKind kind) override;
    std::optional<PublicationRecord> findPublication(PublicationKind kind, const Id& id) override;
    PublicationRecord createPublication(PublicationKind kind, const PublicationFields& fields,
                                        const std::optional<Id>& authorId, Millis now) override;
    std::optional<PublicationRecord> updatePublication(PublicationKind kind, const Id& id,
                                                       const PublicationFields& fields,
                                                       Millis now) override;
    std::optional<PublicationRecord> deletePublication(PublicationKind kind, const Id& id) override;

private:
    Database& db_;
};

class SqlFileStore final : public FileStore {
public:
    explicit SqlFileStore(Database& database) : db_(database) {}
    std::vector<FileRecord> listFiles() override;
    std::optional<FileRecord> findFile(const Id& id) override;
    // Gives all files of the call the same creation time and uploader.
    std::vector<FileRecord> createFiles(const std::vector<NewFile>& files,
                                        const std::optional<Id>& uploaderId, Millis now) override;
    // Removes only the record; the returned copy tells the caller which stored file it described.
    std::optional<FileRecord> deleteFile(const Id& id) override;

private:
    Database& db_;
};

class SqlSummaryStore final : public SummaryStore {
public:
    explicit SqlSummaryStore(Database& database) : db_(database) {}
    PortalCounts counts() override;
    RecentAdditions recentSince(Millis since, int limitPerKind) override;

private:
    Database& db_;
};

// Holds a const reference, unlike the stores, so it can ask for the version but cannot call
// anything that changes the database.
class SqlChangeTracker final : public ChangeTracker {
public:
    explicit SqlChangeTracker(const Database& database) : db_(database) {}
    DataVersion version() const override { return db_.version(); }

private:
    const Database& db_;
};

} // namespace veltan::portal::sql
