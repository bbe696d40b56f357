/*
 * Checks the department endpoints over HTTP on the shared demo portal: what the list holds, who
 * may create, edit and delete, and where people end up afterwards. Tests that change something
 * make their own accounts and usually their own department, then read the result back through the
 * department list or the employee record. Two ids are in play: leadId and the members are account
 * ids, while /api/employees paths take the profile id. A head counts as a member of the
 * department, so expected member lists include the lead.
 */
#include "demo_portal.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace veltan::portal::testing;

namespace {

std::vector<std::string> memberIds(const nlohmann::json& department) {
    std::vector<std::string> ids;
    for (const auto& member : department["employees"]) {
        ids.push_back(member["id"]);
    }
    // The order of members in an answer is not part of the contract, so expected lists are sorted
    // the same way before comparing. They are compared as strings, where "10" comes before "9".
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

TEST(DepartmentContract, ListHasLeadsWithContactsAndMembers) {
    const auto departments = api().get("/api/departments", tokenOf("EMPLOYEE")).json();
    ASSERT_TRUE(departments.is_array());
    // A lower bound, because other tests add departments to the same portal.
    ASSERT_GE(departments.size(), 5u);
    for (const auto& department : departments) {
        EXPECT_TRUE(department["id"].is_string());
        EXPECT_TRUE(department["name"].is_string());
        // Fatal, unlike the checks around it, because the next lines index into the lead.
        ASSERT_TRUE(department["lead"].is_object()) << department["name"];
        EXPECT_EQ(department["lead"]["id"], department["leadId"]);
        EXPECT_TRUE(department["lead"]["email"].is_string());
        EXPECT_TRUE(department["lead"]["phone"].is_string());
        EXPECT_TRUE(department["lead"]["profile"]["fullName"].is_string());
        ASSERT_TRUE(department["employees"].is_array());
        for (const auto& member : department["employees"]) {
            EXPECT_TRUE(member["id"].is_string());
            EXPECT_TRUE(member["profile"]["fullName"].is_string());
            EXPECT_TRUE(member["profile"]["position"].is_string());
        }
    }
}

TEST(DepartmentContract, CreateUpdateAndDelete) {
    const auto lead = createEmployee("MANAGER", "lead-password");
    const auto first = createEmployee("EMPLOYEE", "member-password");
    const auto second = createEmployee("EMPLOYEE", "member-password");
    const std::string leadId = lead["id"];

    // The lead is named in leadId but not among the employees; the portal is expected to add them
    // to the members itself.
    const Answer created = api().post("/api/departments",
                                      {{"name", "Отдел качества"},
                                       {"leadId", leadId},
                                       {"employees", {first["id"], second["id"]}}},
                                      tokenOf("ADMIN"));
    ASSERT_EQ(created.status, 201) << created.body;
    const auto department = created.json();
    const std::string id = department["id"];
    EXPECT_EQ(department["name"], "Отдел качества");
    EXPECT_EQ(department["leadId"], leadId);
    EXPECT_EQ(department["lead"]["profile"]["fullName"], lead["profile"]["fullName"]);
    auto expected = std::vector<std::string>{leadId, first["id"], second["id"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(memberIds(department), expected);

    // Members left out of an update leave the department; the lead stays in it.
    const Answer updated =
        api().patch("/api/departments/" + id,
                    {{"name", "Отдел качества и контроля"}, {"leadId", leadId}}, tokenOf("ADMIN"));
    ASSERT_EQ(updated.status, 200) << updated.body;
    EXPECT_EQ(updated.json()["name"], "Отдел качества и контроля");
    EXPECT_EQ(memberIds(updated.json()), std::vector<std::string>{leadId});

    // The lead may edit the department they head.
    const SignIn leadSession = api().signIn(lead["email"], "lead-password");
    // The update above left the first employee without a department, which is what lets a manager
    // add them back here.
    EXPECT_EQ(
        api()
            .patch("/api/departments/" + id,
                   {{"name", "Отдел контроля"}, {"leadId", leadId}, {"employees", {first["id"]}}},
                   leadSession.accessToken)
            .status,
        200);

    ASSERT_EQ(api().remove("/api/departments/" + id, tokenOf("ADMIN")).status, 200);
    // An edit of the deleted id must answer 404 and not bring the department back.
    EXPECT_EQ(api()
                  .patch("/api/departments/" + id, {{"name", "Нет"}, {"leadId", leadId}},
                         tokenOf("ADMIN"))
                  .status,
              404);
    // The lead's edit had made this employee a member again, so a null department here is the work
    // of the deletion.
    const auto firstRecord =
        api()
            .get("/api/employees/" + first["profile"]["id"].get<std::string>(), tokenOf("ADMIN"))
            .json();
    EXPECT_TRUE(firstRecord["user"]["department"].is_null());
}

// Naming accounts as members must not hand them over to a department's head: a manager may
// add only people from no department, never an administrator, and never change the head.
TEST(DepartmentContract, MembersAManagerMayAndMayNotPlace) {
    struct Case {
        const char* name;
        bool byManager; // allowed when the head sends it; the administrator may always
    };
    // Sent by both kinds of sender this makes eight requests: the administrator's four succeed,
    // and of the manager's four the first alone does, which leaves three answers of 403.
    const std::vector<Case> cases = {
        {"member from no department", true},
        {"member from another department", false},
        {"an administrator", false},
        {"another head", false},
    };
    const std::string elsewhere = departmentNamed("Отдел разработки")["id"];
    for (const bool asAdmin : {false, true}) {
        for (const Case& c : cases) {
            // A new lead, department and other account in each round keep one case's outcome from
            // deciding the next.
            const auto lead = createEmployee("MANAGER", "lead-password");
            const std::string leadId = lead["id"];
            const Answer created = api().post(
                "/api/departments", {{"name", "Отдел " + uniqueSuffix()}, {"leadId", leadId}},
                tokenOf("ADMIN"));
            ASSERT_EQ(created.status, 201) << created.body;
            const std::string id = created.json()["id"];

            const std::string name = c.name;
            // The case names steer the set-up, so a name changed in the table has to be changed in
            // these comparisons too. "another head" takes an ordinary employee without a
            // department.
            const auto other = createEmployee(
                name == "an administrator" ? "ADMIN" : "EMPLOYEE", "other-password",
                name == "member from another department" ? elsewhere : std::string{});
            const std::string otherId = other["id"];
            nlohmann::json body{{"name", "Отдел " + uniqueSuffix()}, {"leadId", leadId}};
            // This case replaces the head and sends no employees, so a refusal can come from the
            // change of head alone.
            if (name == "another head") {
                body["leadId"] = otherId;
            } else {
                body["employees"] = {otherId};
            }
            const std::string token =
                asAdmin ? tokenOf("ADMIN")
                        : api().signIn(lead["email"], "lead-password").accessToken;
            const Answer answer = api().patch("/api/departments/" + id, body, token);
            const bool allowed = asAdmin || c.byManager;
            EXPECT_EQ(answer.status, allowed ? 200 : 403) << c.name << " admin=" << asAdmin;

            // Refused or not, the other account's department is only ever the one asked for.
            const auto record =
                api()
                    .get("/api/employees/" + other["profile"]["id"].get<std::string>(),
                         tokenOf("ADMIN"))
                    .json();
            const auto& department = record["user"]["department"];
            if (allowed) {
                // Holds for "another head" as well: a person made head becomes part of the
                // department.
                EXPECT_EQ(department["id"], id) << c.name;
            } else {
                // The null test has to come first, since indexing a constant null value throws.
                // After a refusal the employee from elsewhere still has their old department and
                // the others have none.
                EXPECT_TRUE(department.is_null() || department["id"] != id) << c.name;
            }
        }
    }
}

// Once an administrator sits in a manager's department, the manager still cannot demote them.
TEST(DepartmentContract, ManagerNeverEditsAnAdministratorInTheDepartment) {
    const std::string department = departmentNamed("Отдел разработки")["id"];
    const auto admin = createEmployee("ADMIN", "admin-password", department);
    const std::string profileId = admin["profile"]["id"];
    const Answer answer = api().patch("/api/employees/" + profileId,
                                      {{"name", "Тест"},
                                       {"surname", "Понижаемый"},
                                       {"email", admin["email"]},
                                       {"position", "Тестировщик"},
                                       {"role", "EMPLOYEE"},
                                       {"departmentId", department}},
                                      tokenOf("MANAGER"));
    EXPECT_EQ(answer.status, 403) << answer.body;
    // Read back as administrator, to show that the refusal also left the stored role alone.
    EXPECT_EQ(api().get("/api/employees/" + profileId, tokenOf("ADMIN")).json()["user"]["role"],
              "ADMIN");
}

namespace {

// The members of the department with that id as GET /api/departments lists them.
std::vector<std::string> listedMembers(const std::string& departmentId) {
    for (const auto& department : api().get("/api/departments", tokenOf("ADMIN")).json()) {
        if (department["id"] == departmentId) {
            return memberIds(department);
        }
    }
    // A listed department holds at least its head, so an empty result means that the department
    // itself is gone.
    return {};
}

// Asks the portal again on each call, since the JSON kept from creation still shows the department
// of that moment. The result is null for a person without one.
nlohmann::json departmentOf(const nlohmann::json& employee) {
    return api()
        .get("/api/employees/" + employee["profile"]["id"].get<std::string>(), tokenOf("ADMIN"))
        .json()["user"]["department"];
}

std::string createDepartment(const std::string& leadId, const std::vector<std::string>& members) {
    nlohmann::json body{{"name", "Отдел " + uniqueSuffix()}, {"leadId", leadId}};
    // Without members the key is left out of the request altogether, not sent as an empty list.
    if (!members.empty()) {
        body["employees"] = members;
    }
    const Answer created = api().post("/api/departments", body, tokenOf("ADMIN"));
    // ASSERT_EQ returns without a value and so cannot be used in a function that returns a string.
    EXPECT_EQ(created.status, 201) << created.body;
    return created.json()["id"];
}

} // namespace

// An account belongs to one department at most: naming it as a member of another one, on
// create or on edit, takes it out of the first.
TEST(DepartmentContract, AMemberPlacedElsewhereLeavesTheOldDepartment) {
    const auto firstLead = createEmployee("MANAGER", "lead-password");
    const auto secondLead = createEmployee("MANAGER", "lead-password");
    const auto moved = createEmployee("EMPLOYEE", "member-password");
    const auto movedBack = createEmployee("EMPLOYEE", "member-password");
    const std::string first = createDepartment(firstLead["id"], {moved["id"]});
    // Names the employee already placed in the first department; the checks below expect that
    // department to be down to its head.
    const std::string second = createDepartment(secondLead["id"], {moved["id"], movedBack["id"]});

    EXPECT_EQ(listedMembers(first), std::vector<std::string>{firstLead["id"]});
    auto expected = std::vector<std::string>{secondLead["id"], moved["id"], movedBack["id"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listedMembers(second), expected);
    // The same move seen from the employee's record, which has to agree with the department list.
    EXPECT_EQ(departmentOf(moved)["id"], second);

    // Now the move happens through an edit: the second department goes from three people to its
    // head and the employee moved first.
    const Answer edited = api().patch("/api/departments/" + first,
                                      {{"name", "Отдел " + uniqueSuffix()},
                                       {"leadId", firstLead["id"]},
                                       {"employees", {movedBack["id"]}}},
                                      tokenOf("ADMIN"));
    ASSERT_EQ(edited.status, 200) << edited.body;
    expected = {secondLead["id"], moved["id"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listedMembers(second), expected);
    EXPECT_EQ(departmentOf(movedBack)["id"], first);
}

// Deleting a department deletes nobody: its head and members stay, without a department.
TEST(DepartmentContract, DeletingADepartmentKeepsItsPeopleWithoutDepartment) {
    const auto lead = createEmployee("MANAGER", "lead-password");
    const auto first = createEmployee("EMPLOYEE", "member-password");
    const auto second = createEmployee("EMPLOYEE", "member-password");
    const std::string id = createDepartment(lead["id"], {first["id"], second["id"]});
    // Counted after the three accounts were made, so an equal count after the deletion means that
    // none of them went with the department.
    const auto before = api().get("/api/employees", tokenOf("ADMIN")).json().size();

    ASSERT_EQ(api().remove("/api/departments/" + id, tokenOf("ADMIN")).status, 200);
    EXPECT_EQ(api().get("/api/employees", tokenOf("ADMIN")).json().size(), before);
    for (const auto& person : {lead, first, second}) {
        EXPECT_TRUE(departmentOf(person).is_null()) << person["email"];
    }
    EXPECT_TRUE(listedMembers(id).empty());
    // The head can still sign in and work as before.
    EXPECT_EQ(api().signIn(lead["email"], "lead-password").user["role"], "MANAGER");
}

// Only an administrator deletes a department, even the head of that department may not; a
// refused request changes nothing.
TEST(DepartmentContract, OnlyAnAdministratorDeletesADepartment) {
    const auto lead = createEmployee("MANAGER", "lead-password");
    const auto member = createEmployee("EMPLOYEE", "member-password");
    const std::string id = createDepartment(lead["id"], {member["id"]});
    // The head and an ordinary member are tried in turn, each with a session of their own.
    for (const auto& [who, password] : std::vector<std::pair<nlohmann::json, std::string>>{
             {lead, "lead-password"}, {member, "member-password"}}) {
        const SignIn session = api().signIn(who["email"], password);
        const Answer refused = api().remove("/api/departments/" + id, session.accessToken);
        EXPECT_EQ(refused.status, 403) << who["email"];
        EXPECT_FALSE(refused.message().empty());
    }
    // Checked after both refusals and before the real deletion, while the list can still show a
    // change.
    auto expected = std::vector<std::string>{lead["id"], member["id"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listedMembers(id), expected);
    // The same id can be deleted by an administrator, so the refusals above were about the sender
    // and not the department.
    EXPECT_EQ(api().remove("/api/departments/" + id, tokenOf("ADMIN")).status, 200);
}
