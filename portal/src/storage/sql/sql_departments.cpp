/*
 * Stores departments and keeps their membership, which lives in users.department_id and not in a
 * table of its own. Reads build a full record in steps: the department rows, then their members
 * grouped by department, then each lead. Create and update check the lead, write the department
 * row, let placeMembers move accounts in and out, and reload the record on the same connection, so
 * the answer shows the state about to be committed. An unknown account throws inside the
 * transaction, which undoes the steps before it.
 */
#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

#include <map>
#include <set>

namespace veltan::portal::sql {

namespace {

// Fetches the members of one department or of all in a single query and groups them by department
// id, so listing does not need a member query per department. Within a group, members keep the
// order of their account ids.
std::map<Id, std::vector<Person>> membersByDepartment(Connection& c,
                                                      std::optional<std::int64_t> only) {
    // The CAST gives PostgreSQL a type for ?1, which an IS NULL test alone does not supply.
    Statement row = c.prepare("SELECT " VELTAN_ACCOUNT_COLUMNS ", " VELTAN_PROFILE_COLUMNS
                              " FROM users u LEFT JOIN profiles p ON p.user_id = u.id"
                              " WHERE u.department_id IS NOT NULL AND (CAST(?1 AS BIGINT) IS NULL "
                              "OR u.department_id = ?1)"
                              " ORDER BY u.id");
    // Left unbound, ?1 has to count as NULL, which switches the filter off and selects every
    // department.
    if (only) {
        row.bind(1, *only);
    }
    std::map<Id, std::vector<Person>> members;
    while (row.step()) {
        Person person{readAccount(row, 0), readProfile(row, kAccountColumnCount)};
        // The WHERE clause leaves out accounts without a department, so the optional is set here.
        // The id is copied because the person is moved away on the next line.
        const Id department = *person.account.departmentId;
        members[department].push_back(std::move(person));
    }
    return members;
}

std::vector<DepartmentRecord> loadDepartments(Connection& c, std::optional<std::int64_t> only) {
    std::vector<DepartmentRecord> departments;
    {
        // The block returns this statement to the cache before the member and lead queries run on
        // the same connection.
        Statement row = c.prepare("SELECT " VELTAN_DEPARTMENT_COLUMNS " FROM departments d"
                                  " WHERE CAST(?1 AS BIGINT) IS NULL OR d.id = ?1"
                                  " ORDER BY d.id");
        if (only) {
            row.bind(1, *only);
        }
        while (row.step()) {
            departments.push_back(DepartmentRecord{*readDepartmentSummary(row, 0), {}, {}});
        }
    }
    auto members = membersByDepartment(c, only);
    for (DepartmentRecord& department : departments) {
        department.lead = loadPerson(c, department.summary.leadId);
        // A department without members has no key in the map; operator[] then yields an empty
        // list.
        department.members = std::move(members[department.summary.id]);
    }
    return departments;
}

std::optional<DepartmentRecord> loadDepartment(Connection& c, std::int64_t id) {
    auto departments = loadDepartments(c, id);
    if (departments.empty()) {
        return std::nullopt;
    }
    return std::move(departments.front());
}

// Malformed ids and well-formed ids without a row end in the same conflict, which carries the id
// as the caller gave it.
std::int64_t existingAccount(Connection& c, const Id& id) {
    const auto number = parseId(id);
    if (number) {
        Statement found = c.prepare("SELECT 1 FROM users WHERE id = ?");
        if (found.bind(1, *number).step()) {
            return *number;
        }
    }
    throw StorageConflict(StorageConflict::Reason::UnknownAccount, id);
}

// The head belongs to the department they lead; members not named any more leave it.
void placeMembers(Connection& c, std::int64_t department, const DepartmentFields& fields) {
    // Every id is checked before the first account is changed. The set drops duplicates and adds
    // the lead even when the list omits them: lead 4 with members 7, 4, 7 gives {4, 7}.
    std::set<std::int64_t> members{existingAccount(c, fields.leadId)};
    for (const Id& member : fields.memberIds) {
        members.insert(existingAccount(c, member));
    }
    std::vector<std::int64_t> leaving;
    {
        // Leavers are collected first and updated after the block, so the query is finished before
        // the column it filters on changes. With accounts 4, 7 and 9 in place and {4, 7} wanted,
        // only 9 leaves.
        Statement current = c.prepare("SELECT id FROM users WHERE department_id = ?");
        current.bind(1, department);
        while (current.step()) {
            if (!members.contains(current.integer(0))) {
                leaving.push_back(current.integer(0));
            }
        }
    }
    for (const std::int64_t account : leaving) {
        c.prepare("UPDATE users SET department_id = NULL WHERE id = ?").bind(1, account).run();
    }
    // An account has a single department_id, so this also takes it out of any department it was in
    // before.
    for (const std::int64_t account : members) {
        c.prepare("UPDATE users SET department_id = ? WHERE id = ?")
            .bind(1, department)
            .bind(2, account)
            .run();
    }
}

} // namespace

std::vector<DepartmentRecord> SqlDepartmentStore::listDepartments() {
    return db_.read([](Connection& c) { return loadDepartments(c, std::nullopt); });
}

std::optional<DepartmentRecord> SqlDepartmentStore::findDepartment(const Id& id) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    return db_.read([&](Connection& c) { return loadDepartment(c, *number); });
}

std::vector<DepartmentSummary> SqlDepartmentStore::departmentsLedBy(const Id& accountId) {
    const auto account = parseId(accountId);
    if (!account) {
        return {};
    }
    return db_.read([&](Connection& c) {
        Statement row = c.prepare("SELECT " VELTAN_DEPARTMENT_COLUMNS
                                  " FROM departments d WHERE d.lead_id = ? ORDER BY d.id");
        row.bind(1, *account);
        std::vector<DepartmentSummary> departments;
        while (row.step()) {
            departments.push_back(*readDepartmentSummary(row, 0));
        }
        return departments;
    });
}

DepartmentRecord SqlDepartmentStore::createDepartment(const DepartmentFields& fields, Millis now) {
    return db_.write(areaBit(DataArea::Departments), [&](Connection& c) {
        const std::int64_t lead = existingAccount(c, fields.leadId);
        const std::int64_t id =
            c.prepare("INSERT INTO departments (name, lead_id, created_at) VALUES (?, ?, ?)"
                      " RETURNING id")
                .bind(1, fields.name)
                .bind(2, lead)
                .bind(3, now)
                .insertedId();
        // Runs after the insert because the accounts must point at the new department's id.
        placeMembers(c, id, fields);
        // The row was inserted in this same transaction, so the lookup finds it and the optional
        // can be dereferenced.
        return *loadDepartment(c, id);
    });
}

std::optional<DepartmentRecord>
SqlDepartmentStore::updateDepartment(const Id& id, const DepartmentFields& fields) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    return db_.write(areaBit(DataArea::Departments),
                     [&](Connection& c) -> std::optional<DepartmentRecord> {
                         // Checked before the update, so an unknown lead is reported as a conflict
                         // even when the department does not exist either.
                         const std::int64_t lead = existingAccount(c, fields.leadId);
                         c.prepare("UPDATE departments SET name = ?, lead_id = ? WHERE id = ?")
                             .bind(1, fields.name)
                             .bind(2, lead)
                             .bind(3, *number)
                             .run();
                         // changes() speaks of the last statement that ran, so it must be read
                         // before placeMembers runs others. Zero means no such department, and no
                         // account is touched.
                         if (c.changes() == 0) {
                             return std::nullopt;
                         }
                         placeMembers(c, *number, fields);
                         return loadDepartment(c, *number);
                     });
}

bool SqlDepartmentStore::deleteDepartment(const Id& id) {
    const auto number = parseId(id);
    if (!number) {
        return false;
    }
    return db_.write(areaBit(DataArea::Departments), [&](Connection& c) {
        c.prepare("DELETE FROM departments WHERE id = ?").bind(1, *number).run();
        return c.changes() > 0;
    });
}

} // namespace veltan::portal::sql
