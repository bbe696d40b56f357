/*
 * Turns rows of accounts, profiles and departments into records, and holds the person and employee
 * lookups that the stores share. The readers take the index of their first column, so one reader
 * serves queries that place the same column list at different offsets. They rely on the order of
 * the column macros: a column added to a macro needs its count constant and its reader changed
 * with it.
 */
#include "storage/sql/sql_people.h"

#include "text/text_fold.h"

namespace veltan::portal::sql {

std::string idText(std::int64_t id) {
    return std::to_string(id);
}

// A NULL column becomes an absent id, not the text "0".
std::optional<Id> optionalIdText(const Statement& row, int column) {
    if (row.isNull(column)) {
        return std::nullopt;
    }
    return idText(row.integer(column));
}

// Offsets are relative to first: in an employee query the account starts at 9, so the email is
// read from column 10.
AccountRecord readAccount(const Statement& row, int first) {
    AccountRecord account;
    account.id = idText(row.integer(first));
    account.email = row.text(first + 1);
    account.role = row.text(first + 2);
    account.departmentId = optionalIdText(row, first + 3);
    account.createdAt = row.integer(first + 4);
    return account;
}

// A NULL id means that a LEFT JOIN found no profile, so the whole record is reported absent
// instead of being filled from NULL columns.
std::optional<ProfileRecord> readProfile(const Statement& row, int first) {
    if (row.isNull(first)) {
        return std::nullopt;
    }
    ProfileRecord profile;
    profile.id = idText(row.integer(first));
    profile.accountId = idText(row.integer(first + 1));
    profile.surname = row.text(first + 2);
    profile.name = row.text(first + 3);
    profile.patronymic = row.text(first + 4);
    profile.position = row.text(first + 5);
    profile.phone = row.text(first + 6);
    profile.address = row.text(first + 7);
    profile.createdAt = row.integer(first + 8);
    return profile;
}

std::optional<DepartmentSummary> readDepartmentSummary(const Statement& row, int first) {
    if (row.isNull(first)) {
        return std::nullopt;
    }
    DepartmentSummary department;
    department.id = idText(row.integer(first));
    department.name = row.text(first + 1);
    department.leadId = optionalIdText(row, first + 2);
    department.createdAt = row.integer(first + 3);
    return department;
}

// Starts from users, so an account without a profile still gives a Person, with the profile empty.
// The account fills columns 0 to 4 and the profile starts at 5.
std::optional<Person> loadPerson(Connection& connection, std::int64_t accountId) {
    Statement row = connection.prepare("SELECT " VELTAN_ACCOUNT_COLUMNS ", " VELTAN_PROFILE_COLUMNS
                                       " FROM users u LEFT JOIN profiles p ON p.user_id = u.id"
                                       " WHERE u.id = ?");
    row.bind(1, accountId);
    if (!row.step()) {
        return std::nullopt;
    }
    return Person{readAccount(row, 0), readProfile(row, kAccountColumnCount)};
}

// An absent id and one that does not parse both give nothing, without a query.
std::optional<Person> loadPerson(Connection& connection, const std::optional<Id>& accountId) {
    if (!accountId) {
        return std::nullopt;
    }
    const auto id = parseId(*accountId);
    return id ? loadPerson(connection, *id) : std::nullopt;
}

// Starts from the profile and requires its account; only the department may be missing.
std::optional<EmployeeRecord> loadEmployee(Connection& connection, std::int64_t profileId) {
    Statement row = connection.prepare(
        "SELECT " VELTAN_PROFILE_COLUMNS ", " VELTAN_ACCOUNT_COLUMNS ", " VELTAN_DEPARTMENT_COLUMNS
        " FROM profiles p JOIN users u ON u.id = p.user_id"
        " LEFT JOIN departments d ON d.id = u.department_id WHERE p.id = ?");
    row.bind(1, profileId);
    if (!row.step()) {
        return std::nullopt;
    }
    return EmployeeRecord{*readProfile(row, 0), readAccount(row, kProfileColumnCount),
                          readDepartmentSummary(row, kProfileColumnCount + kAccountColumnCount)};
}

// The line breaks keep a search phrase from matching across two neighbouring parts, such as the
// end of the position and the start of the email. The result is stored in search_text, so a change
// to any part calls for a new one.
std::string employeeSearchText(const ProfileRecord& profile, const std::string& email) {
    return foldCase(fullNameOf(profile) + "\n" + profile.position + "\n" + email + "\n" +
                    profile.phone);
}

} // namespace veltan::portal::sql
