/*
 * Declares stores that implement the storage interfaces directly on the SQLite Database class.
 * Each object keeps nothing but a reference to that Database, so the stores hold no records of
 * their own and share their state through the file. The Database must be built before them and
 * outlive them. Callers work through the abstract interfaces and need not know the backend.
 */
#pragma once

#include "storage/sqlite/database.h"
#include "storage/storage.h"

namespace veltan::portal::sqlite {

// Accounts are rows of users, where a unique index on lower(email) makes two addresses that differ
// only in ASCII case count as the same.
class SqliteAccountStore final : public AccountStore {
public:
    explicit SqliteAccountStore(Database& database) : db_(database) {}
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

// A session row is the parent of its access and refresh tokens: in the schema both token tables
// cascade from sessions, so deleting the row removes them too.
class SqliteSessionStore final : public SessionStore {
public:
    explicit SqliteSessionStore(Database& database) : db_(database) {}
    Id openSession(const Id& accountId, const TokenDigests& tokens, Millis now) override;
    void addTokens(const Id& sessionId, const TokenDigests& tokens) override;
    std::optional<SessionOwner> findByAccessToken(const std::string& digest, Millis now) override;
    std::optional<SessionOwner> findByRefreshToken(const std::string& digest, Millis now) override;
    // An empty `keep` spares no session of the account.
    void closeSessions(const Id& accountId, const std::optional<Id>& keep) override;
    void purgeExpired(Millis now) override;

private:
    Database& db_;
};

// These methods take profile ids, not account ids. The two are numbered apart: accounts start at 1
// and profiles at 1001.
class SqliteEmployeeStore final : public EmployeeStore {
public:
    explicit SqliteEmployeeStore(Database& database) : db_(database) {}
    std::vector<EmployeeRecord> listEmployees() override;
    std::optional<EmployeeRecord> findEmployee(const Id& profileId) override;
    EmployeeRecord createEmployee(const NewEmployee& employee) override;
    std::optional<EmployeeRecord> updateEmployee(const Id& profileId,
                                                 const EmployeeFields& fields) override;
    bool deleteEmployee(const Id& profileId) override;

private:
    Database& db_;
};

// In the schema, deleting a department clears department_id on its users, and deleting a user
// clears lead_id on the departments they led; neither removes the other.
class SqliteDepartmentStore final : public DepartmentStore {
public:
    explicit SqliteDepartmentStore(Database& database) : db_(database) {}
    std::vector<DepartmentRecord> listDepartments() override;
    std::optional<DepartmentRecord> findDepartment(const Id& id) override;
    // Takes an account id, as lead_id refers to users and not to profiles.
    std::vector<DepartmentSummary> departmentsLedBy(const Id& accountId) override;
    DepartmentRecord createDepartment(const DepartmentFields& fields, Millis now) override;
    std::optional<DepartmentRecord> updateDepartment(const Id& id,
                                                     const DepartmentFields& fields) override;
    bool deleteDepartment(const Id& id) override;

private:
    Database& db_;
};

// News and articles share one table and one id sequence, so the kind is passed along with the id.
class SqlitePublicationStore final : public PublicationStore {
public:
    explicit SqlitePublicationStore(Database& database) : db_(database) {}
    std::vector<PublicationRecord> listPublications(PublicationKind kind) override;
    std::optional<PublicationRecord> findPublication(PublicationKind kind, const Id& id) override;
    // The author may be absent: author_id is nullable, and it is also set to NULL when the
    // author's account is deleted.
    PublicationRecord createPublication(PublicationKind kind, const PublicationFields& fields,
                                        const std::optional<Id>& authorId, Millis now) override;
    std::optional<PublicationRecord> updatePublication(PublicationKind kind, const Id& id,
                                                       const PublicationFields& fields,
                                                       Millis now) override;
    // Returns a record where the employee and department deletes return only a bool.
    std::optional<PublicationRecord> deletePublication(PublicationKind kind, const Id& id) override;

private:
    Database& db_;
};

// Covers the rows of the files table, which hold a storage_name and a size but no column for the
// content itself.
class SqliteFileStore final : public FileStore {
public:
    explicit SqliteFileStore(Database& database) : db_(database) {}
    std::vector<FileRecord> listFiles() override;
    std::optional<FileRecord> findFile(const Id& id) override;
    // Takes a whole batch with one uploader and one time for all of it; the interface asks each
    // writing call to be atomic.
    std::vector<FileRecord> createFiles(const std::vector<NewFile>& files,
                                        const std::optional<Id>& uploaderId, Millis now) override;
    std::optional<FileRecord> deleteFile(const Id& id) override;

private:
    Database& db_;
};

class SqliteSearchIndex final : public SearchIndex {
public:
    explicit SqliteSearchIndex(Database& database) : db_(database) {}
    std::vector<SearchHit> search(const std::string& foldedQuery, SearchScope scope,
                                  int limitPerKind) override;

private:
    Database& db_;
};

// The two reads behind the portal's totals and its lists of recent additions; neither changes
// data.
class SqliteSummaryStore final : public SummaryStore {
public:
    explicit SqliteSummaryStore(Database& database) : db_(database) {}
    PortalCounts counts() override;
    RecentAdditions recentSince(Millis since, int limitPerKind) override;

private:
    Database& db_;
};

class SqliteChangeTracker final : public ChangeTracker {
public:
    explicit SqliteChangeTracker(const Database& database) : db_(database) {}
    std::uint64_t generation() const override { return db_.generation(); }

private:
    const Database& db_;
};

} // namespace veltan::portal::sqlite
