#pragma once

#include "storage/records.h"
#include "storage/sql/sql_database.h"

// Column lists and row readers shared by every query that returns accounts, profiles or
// department summaries. The lists are macros so that queries stay string literals (the
// statement cache is keyed by the literal's address).
#define VELTAN_ACCOUNT_COLUMNS "u.id, u.email, u.role, u.department_id, u.created_at"
#define VELTAN_PROFILE_COLUMNS                                                                     \
    "p.id, p.user_id, p.surname, p.name, p.patronymic, p.position, p.phone, p.address, "           \
    "p.created_at"
#define VELTAN_DEPARTMENT_COLUMNS "d.id, d.name, d.lead_id, d.created_at"

namespace veltan::portal::sql {

constexpr int kAccountColumnCount = 5;
constexpr int kProfileColumnCount = 9;
constexpr int kDepartmentColumnCount = 4;

std::string idText(std::int64_t id);
std::optional<Id> optionalIdText(const Statement& row, int column);

AccountRecord readAccount(const Statement& row, int first);
std::optional<ProfileRecord> readProfile(const Statement& row, int first);
std::optional<DepartmentSummary> readDepartmentSummary(const Statement& row, int first);

// An account with its profile, or nothing when the account does not exist.
std::optional<Person> loadPerson(Connection& connection, std::int64_t accountId);
std::optional<Person> loadPerson(Connection& connection, const std::optional<Id>& accountId);

std::optional<EmployeeRecord> loadEmployee(Connection& connection, std::int64_t profileId);

// The case-folded text that search matches an employee against.
std::string employeeSearchText(const ProfileRecord& profile, const std::string& email);

} // namespace veltan::portal::sql
