#pragma once

#include "security/token_issuer.h"
#include "storage/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The portal's whole storage, as small interfaces. Each writing call is atomic on its own, so
// another backend (PostgreSQL) only has to honour the same calls.
namespace veltan::portal {

// A write refused because it would break a rule of the data (taken e-mail, unknown reference).
class StorageConflict : public std::runtime_error {
public:
    enum class Reason { EmailTaken, UnknownDepartment, UnknownAccount };
    StorageConflict(Reason reason, std::string detail)
        : std::runtime_error(std::move(detail)), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

class AccountStore {
public:
    virtual ~AccountStore() = default;
    virtual bool hasAccounts() = 0;
    virtual Id createAccount(const std::string& email, const std::string& passwordHash,
                             const std::string& role, Millis createdAt) = 0;
    virtual std::optional<Credentials> findCredentials(const std::string& email) = 0;
    virtual std::optional<std::string> passwordHash(const Id& accountId) = 0;
    virtual bool setPasswordHash(const Id& accountId, const std::string& passwordHash) = 0;
    virtual std::optional<Person> findPerson(const Id& accountId) = 0;
};

class SessionStore {
public:
    virtual ~SessionStore() = default;
    virtual Id openSession(const Id& accountId, const TokenDigests& tokens, Millis now) = 0;
    virtual void addTokens(const Id& sessionId, const TokenDigests& tokens) = 0;
    virtual std::optional<SessionOwner> findByAccessToken(const std::string& digest,
                                                          Millis now) = 0;
    virtual std::optional<SessionOwner> findByRefreshToken(const std::string& digest,
                                                           Millis now) = 0;
    // Ends every session of the account except `keep`, taking their tokens with them.
    virtual void closeSessions(const Id& accountId, const std::optional<Id>& keep) = 0;
    virtual void purgeExpired(Millis now) = 0;
};

class EmployeeStore {
public:
    virtual ~EmployeeStore() = default;
    virtual std::vector<EmployeeRecord> listEmployees() = 0;
    virtual std::optional<EmployeeRecord> findEmployee(const Id& profileId) = 0;
    virtual EmployeeRecord createEmployee(const NewEmployee& employee) = 0;
    virtual std::optional<EmployeeRecord> updateEmployee(const Id& profileId,
                                                         const EmployeeFields& fields) = 0;
    virtual bool deleteEmployee(const Id& profileId) = 0;
};

class DepartmentStore {
public:
    virtual ~DepartmentStore() = default;
    virtual std::vector<DepartmentRecord> listDepartments() = 0;
    virtual std::optional<DepartmentRecord> findDepartment(const Id& id) = 0;
    virtual std::vector<DepartmentSummary> departmentsLedBy(const Id& accountId) = 0;
    virtual DepartmentRecord createDepartment(const DepartmentFields& fields, Millis now) = 0;
    virtual std::optional<DepartmentRecord> updateDepartment(const Id& id,
                                                             const DepartmentFields& fields) = 0;
    virtual bool deleteDepartment(const Id& id) = 0;
};

class PublicationStore {
public:
    virtual ~PublicationStore() = default;
    virtual std::vector<PublicationRecord> listPublications(PublicationKind kind) = 0;
    virtual std::optional<PublicationRecord> findPublication(PublicationKind kind,
                                                             const Id& id) = 0;
    virtual PublicationRecord createPublication(PublicationKind kind,
                                                const PublicationFields& fields,
                                                const std::optional<Id>& authorId, Millis now) = 0;
    virtual std::optional<PublicationRecord> updatePublication(PublicationKind kind, const Id& id,
                                                               const PublicationFields& fields,
                                                               Millis now) = 0;
    virtual std::optional<PublicationRecord> deletePublication(PublicationKind kind,
                                                               const Id& id) = 0;
};

class FileStore {
public:
    virtual ~FileStore() = default;
    virtual std::vector<FileRecord> listFiles() = 0;
    virtual std::optional<FileRecord> findFile(const Id& id) = 0;
    virtual std::vector<FileRecord> createFiles(const std::vector<NewFile>& files,
                                                const std::optional<Id>& uploaderId,
                                                Millis now) = 0;
    virtual std::optional<FileRecord> deleteFile(const Id& id) = 0;
};

class SearchIndex {
public:
    virtual ~SearchIndex() = default;
    // Every record of one kind (Employees, News or Articles) with its folded search text, in
    // the order search lists its hits: people by surname, name and id, compared as bytes;
    // publications newest first.
    virtual std::vector<SearchEntry> entries(SearchScope kind) = 0;
};

class SummaryStore {
public:
    virtual ~SummaryStore() = default;
    virtual PortalCounts counts() = 0;
    virtual RecentAdditions recentSince(Millis since, int limitPerKind) = 0;
};

// What the answers kept between requests are made of. Every write names the areas it changes,
// so a write to one leaves the answers built from the others as they are. Sessions counts the
// writes that may end an access token before its time (renewals, ending sessions), for the
// callers kept between requests.
enum class DataArea : unsigned { People, Departments, News, Knowledge, Files, Sessions };
inline constexpr std::size_t kDataAreaCount = 6;
using DataAreas = unsigned; // a set of DataArea bits
inline constexpr DataAreas kNoArea = 0;
constexpr DataAreas areaBit(DataArea area) {
    return 1u << static_cast<unsigned>(area);
}
constexpr DataAreas operator|(DataArea a, DataArea b) {
    return areaBit(a) | areaBit(b);
}
// One change counter per area.
using DataVersion = std::array<std::uint64_t, kDataAreaCount>;

// The counters of `areas`; the others zero, so writes to them compare equal.
inline DataVersion versionOfAreas(DataAreas areas, const DataVersion& all) {
    DataVersion own{};
    for (std::size_t area = 0; area < own.size(); ++area) {
        if (areas & (1u << area)) {
            own[area] = all[area];
        }
    }
    return own;
}

// Tells whether anything was written since a given moment, so unchanged answers can be
// served again without reading them anew.
class ChangeTracker {
public:
    virtual ~ChangeTracker() = default;
    // Each counter grows after every committed write to its area, whoever made it (another
    // instance of the portal on the same database included).
    virtual DataVersion version() const = 0;
};

struct Storage {
    AccountStore& accounts;
    SessionStore& sessions;
    EmployeeStore& employees;
    DepartmentStore& departments;
    PublicationStore& publications;
    FileStore& files;
    SearchIndex& search;
    SummaryStore& summary;
    ChangeTracker& changes;
};

} // namespace veltan::portal
