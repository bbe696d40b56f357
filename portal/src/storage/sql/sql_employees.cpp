/*
 * Keeps each employee as two linked rows, an account in users and a profile in profiles, and reads
 * them back joined with an optional department. Ids arrive as text and are parsed before any
 * database work, so one that does not parse ends as "no such employee" without a query. Create and
 * update run their checks and both statements inside a single db_.write marked with the People
 * area, then return the record as loadEmployee reads it back. The stored search text is rebuilt by
 * the same two methods, from the same fields they write.
 */
#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

namespace veltan::portal::sql {

namespace {

// Compares through lower() on both sides, so two emails that differ only in case conflict.
// exceptAccount is the one account allowed to hold the email already: an update passes the
// employee's own account, so saving an unchanged email is no conflict, while a create passes 0 to
// exempt nobody.
void requireFreeEmail(Connection& c, const std::string& email, std::int64_t exceptAccount) {
    Statement taken = c.prepare("SELECT 1 FROM users WHERE lower(email) = lower(?) AND id != ?");
    if (taken.bind(1, email).bind(2, exceptAccount).step()) {
        throw StorageConflict(StorageConflict::Reason::EmailTaken, email);
    }
}

// An absent id is a valid choice and gives no department. An id that does not parse and one with
// no matching row both throw, so a wrong department is not quietly stored as none.
std::optional<std::int64_t> existingDepartment(Connection& c, const std::optional<Id>& id) {
    if (!id) {
        return std::nullopt;
    }
    const auto number = parseId(*id);
    if (number) {
        Statement found = c.prepare("SELECT 1 FROM departments WHERE id = ?");
        if (found.bind(1, *number).step()) {
            return number;
        }
    }
    throw StorageConflict(StorageConflict::Reason::UnknownDepartment, *id);
}

// Fills placeholders 1 to 7, which the INSERT and the UPDATE on profiles list in the same column
// order. The caller binds the rest: 8 and 9 are the account id and creation time on insert, 8 is
// the profile id on update. Reordering the columns of one statement means changing the other and
// this function too.
void writeProfile(Statement& statement, const EmployeeFields& fields, const std::string& search) {
    statement.bind(1, fields.surname)
        .bind(2, fields.name)
        .bind(3, fields.patronymic)
        .bind(4, fields.position)
        .bind(5, fields.phone)
        .bind(6, fields.address)
        .bind(7, search);
}

// Serves only as input for employeeSearchText. The ids, creation time and address stay unset, so
// the result must not be used as a stored record.
ProfileRecord profileOf(const EmployeeFields& fields) {
    ProfileRecord profile;
    profile.surname = fields.surname;
    profile.name = fields.name;
    profile.patronymic = fields.patronymic;
    profile.position = fields.position;
    profile.phone = fields.phone;
    return profile;
}

} // namespace

std::vector<EmployeeRecord> SqlEmployeeStore::listEmployees() {
    return db_.read([](Connection& c) {
        // The inner join on users leaves out a profile without an account, while the LEFT JOIN
        // keeps employees who have no department.
        Statement row = c.prepare(
            "SELECT " VELTAN_PROFILE_COLUMNS ", " VELTAN_ACCOUNT_COLUMNS
            ", " VELTAN_DEPARTMENT_COLUMNS " FROM profiles p JOIN users u ON u.id = p.user_id"
            " LEFT JOIN departments d ON d.id = u.department_id ORDER BY p.id");
        std::vector<EmployeeRecord> employees;
        while (row.step()) {
            // Column offsets follow the SELECT list: the profile takes 0 to 8, the account 9 to
            // 13, the department 14 to 17. The profile can be dereferenced because p.id comes from
            // the table the query starts from.
            employees.push_back(EmployeeRecord{
                *readProfile(row, 0), readAccount(row, kProfileColumnCount),
                readDepartmentSummary(row, kProfileColumnCount + kAccountColumnCount)});
        }
        return employees;
    });
}

std::optional<EmployeeRecord> SqlEmployeeStore::findEmployee(const Id& profileId) {
    const auto id = parseId(profileId);
    if (!id) {
        return std::nullopt;
    }
    return db_.read([&](Connection& c) { return loadEmployee(c, *id); });
}

EmployeeRecord SqlEmployeeStore::createEmployee(const NewEmployee& employee) {
    const EmployeeFields& fields = employee.fields;
    return db_.write(areaBit(DataArea::People), [&](Connection& c) {
        // Both checks come before the first INSERT, so a conflict is thrown while nothing has been
        // written yet.
        requireFreeEmail(c, fields.email, 0);
        const auto department = existingDepartment(c, fields.departmentId);
        Statement account = c.prepare("INSERT INTO users (email, password_hash, role,"
                                      " department_id, created_at) VALUES (?, ?, ?, ?, ?)"
                                      " RETURNING id");
        account.bind(1, fields.email).bind(2, employee.passwordHash).bind(3, fields.role);
        account.bindOptional(4, department);
        // The account has to be inserted first, because the profile row stores its generated id as
        // user_id.
        const std::int64_t accountId = account.bind(5, employee.createdAt).insertedId();

        Statement profile =
            c.prepare("INSERT INTO profiles (surname, name, patronymic, position, phone, address,"
                      " search_text, user_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
                      " RETURNING id");
        writeProfile(profile, fields, employeeSearchText(profileOf(fields), fields.email));
        const std::int64_t profileId =
            profile.bind(8, accountId).bind(9, employee.createdAt).insertedId();
        return *loadEmployee(c, profileId);
    });
}

std::optional<EmployeeRecord> SqlEmployeeStore::updateEmployee(const Id& profileId,
                                                               const EmployeeFields& fields) {
    const auto id = parseId(profileId);
    if (!id) {
        return std::nullopt;
    }
    return db_.write(
        areaBit(DataArea::People), [&](Connection& c) -> std::optional<EmployeeRecord> {
            // The caller knows only the profile id; the account id needed for the email check and
            // the users update comes from this record.
            const auto current = loadEmployee(c, *id);
            if (!current) {
                return std::nullopt;
            }
            const std::int64_t accountId = *parseId(current->account.id);
            requireFreeEmail(c, fields.email, accountId);
            const auto department = existingDepartment(c, fields.departmentId);
            Statement account =
                c.prepare("UPDATE users SET email = ?, role = ?, department_id = ? WHERE id = ?");
            account.bind(1, fields.email).bind(2, fields.role);
            account.bindOptional(3, department);
            account.bind(4, accountId).run();

            Statement profile =
                c.prepare("UPDATE profiles SET surname = ?, name = ?, patronymic = ?,"
                          " position = ?, phone = ?, address = ?, search_text = ?"
                          " WHERE id = ?");
            // The search text holds the name, position, email and phone, so it has to be rewritten
            // along with them or search would go on matching the old values.
            writeProfile(profile, fields, employeeSearchText(profileOf(fields), fields.email));
            profile.bind(8, *id).run();
            return loadEmployee(c, *id);
        });
}

bool SqlEmployeeStore::deleteEmployee(const Id& profileId) {
    const auto id = parseId(profileId);
    if (!id) {
        return false;
    }
    // The account goes with its profile; its publications and files stay without an author.
    return db_.write(areaBit(DataArea::People), [&](Connection& c) {
        // For an unknown profile the subquery yields NULL, which equals no id, so no row is
        // deleted and the method returns false.
        c.prepare("DELETE FROM users WHERE id = (SELECT user_id FROM profiles WHERE id = ?)")
            .bind(1, *id)
            .run();
        return c.changes() > 0;
    });
}

} // namespace veltan::portal::sql
