/*
 * Checks the portal's access rules as plain functions, with no server or database: each test
 * builds a caller and a record in memory and compares the rule's answer with the expected one.
 * Callers differ only in id and role, so a test can keep one fixed and vary the other to show
 * which of them decides. Roles are plain strings, and ids tie a caller to what they wrote, head or
 * uploaded.
 */
#include "api/access_rules.h"

#include <gtest/gtest.h>

using namespace veltan::portal;

namespace {

Caller caller(const std::string& id, const std::string& role) {
    Caller c;
    c.account.id = id;
    c.account.role = role;
    return c;
}

// Without a `leadId` the employee belongs to no department at all, which differs from a department
// that has no head.
EmployeeRecord employeeIn(std::optional<std::string> leadId, const std::string& role = "EMPLOYEE") {
    EmployeeRecord employee;
    employee.account.role = role;
    if (leadId) {
        employee.department = DepartmentSummary{"10", "Отдел", leadId, 0};
    }
    return employee;
}

} // namespace

TEST(AccessRules, PublicationsByRoleAndAuthorship) {
    PublicationRecord publication;
    publication.authorId = "7";
    struct Case {
        Caller who;
        bool publish;
        bool edit;
    };
    // The author is "7". Manager 7 may edit and manager 8 may not, so a manager needs authorship;
    // employee 7 shows that authorship without the role is not enough. An unknown role gets
    // nothing.
    const std::vector<Case> cases = {
        {caller("1", "ADMIN"), true, true},       {caller("7", "MANAGER"), true, true},
        {caller("8", "MANAGER"), true, false},    {caller("7", "EMPLOYEE"), false, false},
        {caller("7", "SOMETHING"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayPublish(c.who), c.publish) << c.who.id() << c.who.role();
        EXPECT_EQ(mayEditPublication(c.who, publication), c.edit) << c.who.id() << c.who.role();
    }
}

TEST(AccessRules, EmployeesAndDepartmentsByHeadship) {
    const Caller head = caller("5", "MANAGER");
    const Caller otherManager = caller("6", "MANAGER");
    // Same id as `head`, so a refusal can come only from the role.
    const Caller employee = caller("5", "EMPLOYEE");
    EXPECT_TRUE(mayEditEmployee(head, employeeIn("5")));
    EXPECT_FALSE(mayEditEmployee(otherManager, employeeIn("5")));
    EXPECT_FALSE(mayEditEmployee(head, employeeIn(std::nullopt)));
    EXPECT_FALSE(mayEditEmployee(employee, employeeIn("5")));
    EXPECT_TRUE(mayEditEmployee(caller("1", "ADMIN"), employeeIn(std::nullopt)));

    EXPECT_TRUE(mayAssignRole(head, employeeIn("5"), "MANAGER"));
    EXPECT_FALSE(mayAssignRole(head, employeeIn("5"), "ADMIN"));
    // ADMIN is refused to someone who lacks it, but passes when the employee already has it, as
    // the role then stays unchanged.
    EXPECT_TRUE(mayAssignRole(head, employeeIn("5", "ADMIN"), "ADMIN"));

    // The departments the caller heads. A manager may choose one of these or none at all; "11" is
    // not listed and is refused, while an administrator passes even with an empty list.
    const std::vector<DepartmentSummary> led{{"10", "Отдел", "5", 0}};
    EXPECT_TRUE(mayAssignDepartment(head, "10", led));
    EXPECT_TRUE(mayAssignDepartment(head, std::nullopt, led));
    EXPECT_FALSE(mayAssignDepartment(head, "11", led));
    EXPECT_TRUE(mayAssignDepartment(caller("1", "ADMIN"), "11", {}));
}

// Manager 5 heads this department and could edit an ordinary employee in it, so the refusal comes
// from the target's own role.
TEST(AccessRules, ManagerNeverEditsAnAdministrator) {
    EXPECT_FALSE(mayEditEmployee(caller("5", "MANAGER"), employeeIn("5", "ADMIN")));
    EXPECT_TRUE(mayEditEmployee(caller("1", "ADMIN"), employeeIn("5", "ADMIN")));
}

TEST(AccessRules, DepartmentMembersByHeadship) {
    const auto account = [](const std::string& id, const std::string& role,
                            std::optional<std::string> department) {
        return AccountRecord{id, id + "@x", role, std::move(department), 0};
    };
    // Department "10" is headed by manager 5 and already has administrator 9 as a member; the
    // cases below are judged against this state.
    DepartmentRecord current{{"10", "Отдел", "5", 0}, std::nullopt, {}};
    current.members.push_back(Person{account("5", "MANAGER", "10"), std::nullopt});
    current.members.push_back(Person{account("9", "ADMIN", "10"), std::nullopt});
    const AccountRecord head = account("5", "MANAGER", "10");
    const AccountRecord resident = account("9", "ADMIN", "10");
    struct Case {
        const char* name;
        std::string leadId;
        std::vector<AccountRecord> named;
        bool byManager;
    };
    // The second case is the accepted baseline for three refusals that each change one thing:
    // account 7 comes from department "11", the newcomer is an administrator, or the head becomes
    // "7". Leaving out administrator 9 is refused as well, whereas the baseline leaves out manager
    // 5 and still passes.
    const std::vector<Case> cases = {
        {"keeps everyone", "5", {head, resident}, true},
        {"adds someone from no department", "5", {resident, account("7", "EMPLOYEE", {})}, true},
        {"takes someone from another department",
         "5",
         {resident, account("7", "EMPLOYEE", "11")},
         false},
        {"adds an administrator", "5", {resident, account("8", "ADMIN", {})}, false},
        {"drops the administrator already there", "5", {head}, false},
        {"changes the head", "7", {resident, account("7", "EMPLOYEE", {})}, false},
    };
    for (const Case& c : cases) {
        const DepartmentFields fields{"Отдел", c.leadId, {}};
        EXPECT_EQ(mayPlaceMembers(caller("5", "MANAGER"), current, fields, c.named), c.byManager)
            << c.name;
        // An administrator passes every case, including those refused to the manager.
        EXPECT_TRUE(mayPlaceMembers(caller("1", "ADMIN"), current, fields, c.named)) << c.name;
    }
}

TEST(AccessRules, FilesByOwnership) {
    FileRecord file;
    file.uploaderId = "3";
    EXPECT_TRUE(mayDeleteFile(caller("3", "EMPLOYEE"), file));
    EXPECT_FALSE(mayDeleteFile(caller("4", "MANAGER"), file));
    EXPECT_TRUE(mayDeleteFile(caller("4", "ADMIN"), file));
    // With no uploader recorded, employee 3, who could delete the file a moment ago, no longer
    // matches an owner.
    file.uploaderId.reset();
    EXPECT_FALSE(mayDeleteFile(caller("3", "EMPLOYEE"), file));
}
